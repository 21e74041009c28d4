#pragma once

// Fixed reference data of the demo company: names, places and the code tables.

namespace demo::data {

struct CodeDesc {
    const char* code;
    const char* desc;
};

struct Category {
    const char* code;
    const char* desc;
    int minSalary;  // euros a month
    int maxSalary;
    int weight;     // share of the staff, in parts
};

struct Country {
    const char* code;
    const char* desc;
    const char* type;  // TipoPais: "UE", "AF" (PALOP), "BR", "OU"
    int weight;
};

struct Municipality {
    const char* district;
    const char* code;
    const char* desc;
};

struct Town {
    const char* postalCode;
    const char* locality;
    const char* district;
    const char* municipality;
};

struct Establishment {
    const char* code;
    const char* desc;
    int town;    // index into kTowns
    int weight;
};

struct Section {
    const char* code;
    const char* desc;
    const char* department;
};

struct Remuneration {
    const char* code;
    const char* desc;
    const char* treatment;
};

struct Deduction {
    const char* code;
    const char* desc;
    const char* treatment;
    const char* type;  // "P" percentage, "V" value
};

inline constexpr const char* kMaleNames[] = {
    "João", "José", "António", "Francisco", "Manuel", "Pedro", "Rui", "Tiago", "Miguel", "Luís",
    "Carlos", "Paulo", "Nuno", "Ricardo", "Bruno", "André", "Diogo", "Gonçalo", "Rodrigo", "Hugo",
    "Sérgio", "Fernando", "Jorge", "Vasco", "Duarte", "Martim", "Afonso", "Tomás", "Henrique", "Filipe",
};

inline constexpr const char* kFemaleNames[] = {
    "Maria", "Ana", "Joana", "Sofia", "Inês", "Beatriz", "Mariana", "Catarina", "Rita", "Sara",
    "Marta", "Carla", "Patrícia", "Cláudia", "Helena", "Teresa", "Isabel", "Filipa", "Leonor", "Matilde",
    "Carolina", "Daniela", "Raquel", "Susana", "Sandra", "Vera", "Lúcia", "Margarida", "Cristina", "Paula",
};

inline constexpr const char* kSurnames[] = {
    "Silva", "Santos", "Ferreira", "Pereira", "Oliveira", "Costa", "Rodrigues", "Martins", "Jesus", "Sousa",
    "Fernandes", "Gonçalves", "Gomes", "Lopes", "Marques", "Alves", "Almeida", "Ribeiro", "Pinto", "Carvalho",
    "Teixeira", "Moreira", "Correia", "Mendes", "Nunes", "Soares", "Vieira", "Monteiro", "Cardoso", "Rocha",
    "Neves", "Coelho", "Cruz", "Cunha", "Pires", "Ramos", "Reis", "Simões", "Antunes", "Matos",
    "Fonseca", "Machado", "Araújo", "Barbosa", "Tavares", "Lourenço", "Castro", "Figueiredo", "Azevedo", "Freitas",
};

inline constexpr const char* kStreets[] = {
    "Rua Augusta", "Avenida da República", "Rua de Santa Catarina", "Rua do Comércio", "Avenida dos Aliados",
    "Rua da Liberdade", "Rua 25 de Abril", "Rua Dr. António José de Almeida", "Travessa do Carmo",
    "Rua das Flores", "Avenida Central", "Rua de São João", "Rua do Sol", "Largo do Município", "Rua Direita",
};

inline constexpr CodeDesc kDistricts[] = {
    {"01", "Aveiro"}, {"02", "Beja"}, {"03", "Braga"}, {"04", "Bragança"}, {"05", "Castelo Branco"},
    {"06", "Coimbra"}, {"07", "Évora"}, {"08", "Faro"}, {"09", "Guarda"}, {"10", "Leiria"},
    {"11", "Lisboa"}, {"12", "Portalegre"}, {"13", "Porto"}, {"14", "Santarém"}, {"15", "Setúbal"},
    {"16", "Viana do Castelo"}, {"17", "Vila Real"}, {"18", "Viseu"},
};

inline constexpr Municipality kMunicipalities[] = {
    {"01", "05", "Aveiro"}, {"03", "03", "Braga"}, {"03", "08", "Guimarães"}, {"06", "03", "Coimbra"},
    {"08", "05", "Faro"}, {"10", "09", "Leiria"}, {"11", "05", "Cascais"}, {"11", "06", "Lisboa"},
    {"11", "07", "Loures"}, {"11", "10", "Oeiras"}, {"11", "11", "Sintra"}, {"11", "15", "Amadora"},
    {"13", "06", "Maia"}, {"13", "08", "Matosinhos"}, {"13", "12", "Porto"}, {"13", "17", "Vila Nova de Gaia"},
    {"15", "03", "Almada"}, {"15", "12", "Setúbal"},
};

inline constexpr Town kTowns[] = {
    {"1250-096", "Lisboa", "11", "06"}, {"1000-001", "Lisboa", "11", "06"}, {"2750-642", "Cascais", "11", "05"},
    {"2780-001", "Oeiras", "11", "10"}, {"2710-001", "Sintra", "11", "11"}, {"2700-001", "Amadora", "11", "15"},
    {"2670-001", "Loures", "11", "07"}, {"4000-001", "Porto", "13", "12"}, {"4400-001", "Vila Nova de Gaia", "13", "17"},
    {"4450-001", "Matosinhos", "13", "08"}, {"4470-001", "Maia", "13", "06"}, {"4700-001", "Braga", "03", "03"},
    {"4800-001", "Guimarães", "03", "08"}, {"3000-001", "Coimbra", "06", "03"}, {"2900-001", "Setúbal", "15", "12"},
    {"2800-001", "Almada", "15", "03"}, {"8000-001", "Faro", "08", "05"}, {"3800-001", "Aveiro", "01", "05"},
    {"2400-001", "Leiria", "10", "09"},
};

// Towns where the staff of each establishment live, by index into kTowns.
inline constexpr int kLisbonTowns[] = {0, 1, 2, 3, 4, 5, 6, 15, 14};
inline constexpr int kPortoTowns[] = {7, 8, 9, 10, 17};
inline constexpr int kBragaTowns[] = {11, 12, 10};

inline constexpr Establishment kEstablishments[] = {
    {"0001", "Sede - Lisboa", 0, 50},
    {"0002", "Delegação do Porto", 7, 35},
    {"0003", "Delegação de Braga", 11, 15},
};

inline constexpr Country kCountries[] = {
    {"PRT", "Portugal", "UE", 850}, {"BRA", "Brasil", "BR", 60}, {"CPV", "Cabo Verde", "AF", 20},
    {"AGO", "Angola", "AF", 20}, {"UKR", "Ucrânia", "OU", 20}, {"ROU", "Roménia", "UE", 10},
    {"ESP", "Espanha", "UE", 10}, {"IND", "Índia", "OU", 10}, {"FRA", "França", "UE", 0},
    {"DEU", "Alemanha", "UE", 0}, {"MOZ", "Moçambique", "AF", 0}, {"GNB", "Guiné-Bissau", "AF", 0},
    {"STP", "São Tomé e Príncipe", "AF", 0}, {"GBR", "Reino Unido", "OU", 0}, {"NPL", "Nepal", "OU", 0},
};

// The first category is the managing director, given to employee 1 alone; the
// last one is the trainee category.
inline constexpr Category kCategories[] = {
    {"0001", "Director Geral", 4000, 6500, 0},
    {"0002", "Director de Departamento", 2800, 4200, 3},
    {"0003", "Chefe de Secção", 1800, 2600, 6},
    {"0004", "Técnico Superior", 1500, 2500, 15},
    {"0005", "Técnico Especialista", 1300, 1900, 12},
    {"0006", "Técnico Administrativo", 1000, 1400, 15},
    {"0007", "Assistente Administrativo", 900, 1150, 15},
    {"0008", "Operador Especializado", 950, 1300, 10},
    {"0009", "Operador", 880, 1050, 12},
    {"0010", "Motorista", 900, 1150, 4},
    {"0011", "Auxiliar de Limpeza", 870, 950, 4},
    {"0012", "Estagiário", 870, 1000, 0},
};

inline constexpr CodeDesc kDepartments[] = {
    {"01", "Administração"}, {"02", "Financeiro"}, {"03", "Recursos Humanos"},
    {"04", "Produção"}, {"05", "Comercial"}, {"06", "Logística"},
};

inline constexpr Section kSections[] = {
    {"01", "Contabilidade", "02"}, {"02", "Tesouraria", "02"}, {"03", "Processamento Salarial", "03"},
    {"04", "Fabrico", "04"}, {"05", "Manutenção", "04"}, {"06", "Vendas", "05"},
    {"07", "Armazém", "06"}, {"08", "Secretariado", "01"},
};

inline constexpr CodeDesc kStaffFrames[] = {
    {"01", "Quadro Permanente"}, {"02", "Contratados a Termo"}, {"03", "Estagiários"},
};

inline constexpr CodeDesc kSituationsInCompany[] = {
    {"001", "Efectivo"}, {"002", "Contratado a Termo"}, {"003", "Estagiário"},
};

struct EmployeeSituation {
    const char* code;
    const char* desc;
    int processingType;
};

inline constexpr EmployeeSituation kEmployeeSituations[] = {
    {"01", "Activo", 0}, {"02", "Suspenso", 2}, {"03", "Licença sem Vencimento", 3}, {"04", "Cessou Funções", 2},
};

inline constexpr Remuneration kRemunerations[] = {
    {"0001", "Vencimento Base", "00"},
    {"0002", "Diuturnidades", "01"},
    {"0003", "Subsídio de Refeição", "05"},
    {"0004", "Subsídio de Férias", "06"},
    {"0005", "Subsídio de Natal", "07"},
    {"0006", "Trabalho Extraordinário", "08"},
    {"0007", "Ajudas de Custo", "09"},
    {"0008", "Prémio de Produtividade", "26"},
};

inline constexpr Deduction kDeductions[] = {
    {"0001", "IRS", "00", "P"},
    {"0002", "Segurança Social", "01", "P"},
    {"0003", "Quotização Sindical", "07", "P"},
    {"0004", "Seguro de Vida", "08", "V"},
};

inline constexpr const char* kTaxTables[] = {
    "Trabalho Dependente - Não Casado",
    "Trabalho Dependente - Não Casado com Dependentes",
    "Trabalho Dependente - Casado Único Titular",
    "Trabalho Dependente - Casado Dois Titulares",
    "Trabalho Dependente - Não Casado ou Casado Dois Titulares com Deficiência",
    "Trabalho Dependente - Casado Único Titular com Deficiência",
    "Pensões",
};

inline constexpr const char* kMonths[] = {
    "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
    "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro",
};

// Monthly withholding in basis points by monthly base salary (euros, upper bound).
struct TaxBracket {
    int upTo;
    int basisPoints;
};

inline constexpr TaxBracket kTaxBrackets[] = {
    {870, 0}, {1000, 650}, {1200, 1000}, {1500, 1350}, {2000, 1800}, {2800, 2300}, {4000, 2800}, {0, 3300},
};

// Bank codes of Portuguese account numbers.
inline constexpr const char* kBanks[] = {"0035", "0007", "0010", "0033", "0036", "0018"};

}  // namespace demo::data
