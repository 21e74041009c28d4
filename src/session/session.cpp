// Session start-up, login and connections live here.
