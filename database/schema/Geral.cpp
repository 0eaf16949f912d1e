// The general (shared tables) database, revision by revision.
#include "database/schema/Revisoes.h"

namespace database::esquema {

namespace {

// Holidays for the business-day procedures; Fixo 'S' repeats the day and month every year.
const char *const kFeriados = R"sql(
CREATE TABLE IF NOT EXISTS {s}.FERIADOS (
    DATA      DATETIME    NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR(60) COLLATE PTBR_CI_AI,
    Fixo      CHAR(1)     COLLATE PTBR_CI_AI DEFAULT 'N'
);
)sql";

// Countries, by the code of the central bank's table.
const char *const kPais = R"sql(
CREATE TABLE IF NOT EXISTS {s}."País" (
    "Código" INT         NOT NULL PRIMARY KEY,
    Nome     VARCHAR(60) COLLATE PTBR_CI_AI
);
)sql";

// The one register of every person and company the system deals with.
const char *const kCadastro = R"sql(
CREATE TABLE IF NOT EXISTS {s}.CADASTRO (
    NUMCAD                 INT          NOT NULL PRIMARY KEY,
    CGCCPF                 VARCHAR(14)  COLLATE PTBR_CI_AI,
    INSCEST                VARCHAR(20)  COLLATE PTBR_CI_AI,
    "InscriçãoMunicipal"   VARCHAR(20)  COLLATE PTBR_CI_AI,
    NOMECAD                VARCHAR(60)  COLLATE PTBR_CI_AI,
    IDENT                  VARCHAR(40)  COLLATE PTBR_CI_AI,
    DATNASC                DATETIME,
    CEP                    VARCHAR(8)   COLLATE PTBR_CI_AI,
    ENDERECO               VARCHAR(60)  COLLATE PTBR_CI_AI,
    NUMERO                 VARCHAR(10)  COLLATE PTBR_CI_AI,
    COMPLEMENTO            VARCHAR(60)  COLLATE PTBR_CI_AI,
    BAIRRO                 VARCHAR(40)  COLLATE PTBR_CI_AI,
    ESTADO                 CHAR(2)      COLLATE PTBR_CI_AI,
    CIDADE                 VARCHAR(60)  COLLATE PTBR_CI_AI,
    PAIS                   VARCHAR(60)  COLLATE PTBR_CI_AI,
    CELULAR                VARCHAR(20)  COLLATE PTBR_CI_AI,
    TELEFONE               VARCHAR(20)  COLLATE PTBR_CI_AI,
    FAX                    VARCHAR(20)  COLLATE PTBR_CI_AI,
    EMAIL                  VARCHAR(100) COLLATE PTBR_CI_AI,
    PAGINAWEB              VARCHAR(100) COLLATE PTBR_CI_AI,
    CONTAEV                VARCHAR(20)  COLLATE PTBR_CI_AI,
    CONTACC                VARCHAR(20)  COLLATE PTBR_CI_AI,
    Suframa                VARCHAR(12)  COLLATE PTBR_CI_AI,
    TipoSimplesNacional    CHAR(1)      COLLATE PTBR_CI_AI,
    eAssociacaoEsportiva   CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    eProdutorRural         CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    Inativo                CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    OBSERVACAO             TEXT         COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.CADASTRO_NOMECAD ON CADASTRO (NOMECAD);
CREATE INDEX IF NOT EXISTS {s}.CADASTRO_CGCCPF ON CADASTRO (CGCCPF);
)sql";

// The states with their tax rates, and the cities by their IBGE code.
const char *const kGeografia = R"sql(
CREATE TABLE IF NOT EXISTS {s}.Estados (
    Estado  CHAR(2)       COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    Nome    VARCHAR(40)   COLLATE PTBR_CI_AI,
    ICMS    NUMERIC(15,4),
    ICMSI   NUMERIC(15,4),
    Frete   NUMERIC(15,4),
    Seguro  NUMERIC(15,4)
);
CREATE TABLE IF NOT EXISTS {s}."Municípios" (
    "CódigoIBGE"   INT          NOT NULL PRIMARY KEY,
    Cidade         VARCHAR(60)  COLLATE PTBR_CI_AI,
    UF             CHAR(2)      COLLATE PTBR_CI_AI,
    "País"         VARCHAR(60)  COLLATE PTBR_CI_AI,
    Prefeitura     INT,
    TemCTribMun    CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N'
);
CREATE INDEX IF NOT EXISTS {s}."Municípios_UF" ON "Municípios" (UF, Cidade);
)sql";

// Currencies with their values in the local currency (daily, or monthly on the first day of
// the month), and the economic indexes with theirs.
const char *const kMoedas = R"sql(
CREATE TABLE IF NOT EXISTS {s}.LCBA4 (
    A04_CODMOE VARCHAR(6)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    A04_DESMOE VARCHAR(50) COLLATE PTBR_CI_AI,
    A04_TIPMOE CHAR(1)     COLLATE PTBR_CI_AI,
    A04_DATFEC DATETIME
);
CREATE TABLE IF NOT EXISTS {s}.LCBA5 (
    A05_CODMOE VARCHAR(6)     COLLATE PTBR_CI_AI NOT NULL,
    A05_DATMOE DATETIME       NOT NULL,
    A05_VALDIA NUMERIC(18,6),
    PRIMARY KEY (A05_CODMOE, A05_DATMOE)
);
CREATE TABLE IF NOT EXISTS {s}."Índice" (
    "Índice"       VARCHAR(6)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"    VARCHAR(50) COLLATE PTBR_CI_AI,
    Periodicidade  CHAR(1)     COLLATE PTBR_CI_AI,
    Fechamento     DATETIME
);
CREATE TABLE IF NOT EXISTS {s}."ÍndiceValores" (
    "Índice" VARCHAR(6)    COLLATE PTBR_CI_AI NOT NULL,
    Data     DATETIME      NOT NULL,
    Valor    NUMERIC(18,6),
    PRIMARY KEY ("Índice", Data)
);
)sql";

// The roles of each registration by class name, and the class names themselves. A class renamed
// or removed leaves the roles already recorded as they were.
const char *const kClasses = R"sql(
CREATE TABLE IF NOT EXISTS {s}.CLASSCAD (
    NUMCAD  INT NOT NULL REFERENCES CADASTRO (NUMCAD) ON DELETE CASCADE,
    Classe  VARCHAR(40) COLLATE PTBR_CI_AI NOT NULL,
    PRIMARY KEY (NUMCAD, Classe)
);
CREATE TABLE IF NOT EXISTS {s}.Classe (
    Nome  VARCHAR(40) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY
);
)sql";


// The kinds of document and the fiscal operation codes (CFOP), shared by every company.
const char *const kDocumentosECfop = R"sql(
CREATE TABLE IF NOT EXISTS {s}.DOCUMENT (
    CODDOC     VARCHAR(3)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCDOC    VARCHAR(50) COLLATE PTBR_CI_AI,
    TIPO       VARCHAR(30) COLLATE PTBR_CI_AI,
    MODFISCAL  VARCHAR(2)  COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.CODFIS (
    CODFIS    VARCHAR(4)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCCOD   VARCHAR(60) COLLATE PTBR_CI_AI,
    NATUREZA  CHAR(1)     COLLATE PTBR_CI_AI
);
)sql";
}

const std::vector<Revisao> &RevisoesGeral()
{
    static const std::vector<Revisao> revisoes = {
        {{kFeriados}},
        {{kPais}},
        // 3: the register of people and companies, states and cities.
        {{kCadastro}, {kGeografia}},
        // 4: currencies and indexes with their values.
        {{kMoedas}},
        // 5: the classes of the registrations.
        {{kClasses}},
        // 6: the kinds of document and the fiscal operation codes.
        {{kDocumentosECfop}},
        // 7: what the tax routines read of the states and the CFOPs: the state's revenue
        // office, the application of the goods and whether a CFOP serves operations inside
        // the state only.
        {{nullptr, "Estados", "ReceitaEstadual", "VARCHAR(60) COLLATE PTBR_CI_AI"},
         {nullptr, "CODFIS", "APLICACAO", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "CODFIS", "DESTORIG", "CHAR(1) COLLATE PTBR_CI_AI"}},
        // 8: what the document types register keeps beside the code, name, type and fiscal model.
        {{nullptr, "DOCUMENT", "NUMERACAO", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCUMENT", "CODDOCGER", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCUMENT", "CADFAT", "INT"},
         {nullptr, "DOCUMENT", "Dia", "INT"},
         {nullptr, "DOCUMENT", "FormaPagamento", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCUMENT", "TipoNFe", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCUMENT", "EmissãoTerceiros", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCUMENT", "ECF_Modelo", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCUMENT", "ECF_Série", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCUMENT", "ECF_Caixa", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCUMENT", "ModeloDES30", "VARCHAR(2) COLLATE PTBR_CI_AI"}},
        // 9: the operators' work goes to a role every operator's user is a member of; public holds
        // nothing on the whole database.
        {{.direitosDosOperadores = true}},
        // 10: what the CFOP register keeps beside the code: the code of the other direction, whether
        // its operation is financial (the items of one that is not stay out of the document's net
        // value) and whether an entry moves stock (unset, it does).
        {{nullptr, "CODFIS", "CODENTSAI", "VARCHAR(4) COLLATE PTBR_CI_AI"},
         {nullptr, "CODFIS", "EFinanceiro", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S'"},
         {nullptr, "CODFIS", "EEstoque", "CHAR(1) COLLATE PTBR_CI_AI"}},
        // 11: the company's state registration in each state, printed on the service orders of
        // a branch of that state instead of the branch's own.
        {{nullptr, "Estados", "InscriçãoEstadual", "VARCHAR(20) COLLATE PTBR_CI_AI"}},
        // 12: the date a registration was included or last changed, which the TAF export writes.
        {{nullptr, "CADASTRO", "DATAINCALT", "DATETIME"}},
    };
    return revisoes;
}

}
