#include "demo/demo_company.h"
