// The company database, revision by revision. Types are SQL Server's names: SQLite keeps
// the declared type, and the catalogue reports it to the routines that compare columns.
#include "database/schema/ListaDeServicos.h"
#include "database/schema/ServicosDoReinf.h"
#include "database/schema/Revisoes.h"
#include "database/Esquema.h"

#include <QRegularExpression>
#include <QStringList>

#include <string>

namespace database::esquema {

namespace {

const char *const kParametros = R"sql(
CREATE TABLE IF NOT EXISTS {s}.PEMPRESA (
    RAZAO_SOC               VARCHAR(60)  COLLATE PTBR_CI_AI,
    Geral                   VARCHAR(250) COLLATE PTBR_CI_AI,
    RevisaoDoBD             INT,
    RevisaoDoSistema        INT,
    MascEvento              VARCHAR(20)  COLLATE PTBR_CI_AI,
    MascCCusto              VARCHAR(20)  COLLATE PTBR_CI_AI,
    MascGrupo               VARCHAR(30)  COLLATE PTBR_CI_AI,
    MascRegiao              VARCHAR(12)  COLLATE PTBR_CI_AI,
    MASCPCONTA              VARCHAR(30)  COLLATE PTBR_CI_AI,
    ArmazenarImagensEmDisco CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    CaminhoPadraoImagens    VARCHAR(250) COLLATE PTBR_CI_AI,
    CaminhoBackupImagens    VARCHAR(250) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.PARFN (
    IRRFMin   NUMERIC(15,2) DEFAULT 0,
    CMPEXTCHQ CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'
);
CREATE TABLE IF NOT EXISTS {s}.PARHIS (
    RetencaoCSLLVenda CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'
);
CREATE TABLE IF NOT EXISTS {s}.PARFROTA (
    PorcMaxRepo NUMERIC(15,2) DEFAULT 0
);
CREATE TABLE IF NOT EXISTS {s}.CONFIG (
    PRINCIPAL CHAR(250) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}."Opções" (
    Identificador VARCHAR(100) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Opções"      TEXT         COLLATE PTBR_CI_AI
);
)sql";

const char *const kOperadores = R"sql(
CREATE TABLE IF NOT EXISTS {s}.GRPOPD (
    CODIGO     VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    NOME       VARCHAR(45) COLLATE PTBR_CI_AI,
    SUSPENSO   CHAR(1)     COLLATE PTBR_CI_AI DEFAULT 'N',
    ALTERACAO  CHAR(1)     COLLATE PTBR_CI_AI DEFAULT 'N',
    EXCLUSAO   CHAR(1)     COLLATE PTBR_CI_AI DEFAULT 'N',
    MANUTENCAO CHAR(1)     COLLATE PTBR_CI_AI DEFAULT 'N'
);
CREATE TABLE IF NOT EXISTS {s}.PERMISS (
    Grupo   VARCHAR(10)  COLLATE PTBR_CI_AI NOT NULL,
    Sistema VARCHAR(10)  COLLATE PTBR_CI_AI NOT NULL,
    Nome    VARCHAR(100) COLLATE PTBR_CI_AI NOT NULL,
    PRIMARY KEY (Grupo, Sistema, Nome)
);
CREATE TABLE IF NOT EXISTS {s}.OPERADOR (
    Numero                                    INT          NOT NULL PRIMARY KEY,
    NOME                                      VARCHAR(128) COLLATE PTBR_CI_AI NOT NULL,
    SUSPENSO                                  CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    EMAIL                                     VARCHAR(100) COLLATE PTBR_CI_AI,
    GRUPO                                     VARCHAR(10)  COLLATE PTBR_CI_AI,
    SUPER                                     CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    DarAdvertenciaDeExecucao                  CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    Cadastro                                  INT,
    Assinatura                                TEXT         COLLATE PTBR_CI_AI,
    "Acesso livre a Centro de Custo"          CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'S',
    "Acesso livre a locais"                   CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'S',
    "Acesso livre a Contas"                   CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'S',
    Autorizador                               CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    LIMPGTO                                   MONEY,
    LIMCOMPRA                                 MONEY,
    Emergencial                               CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    Desautorizador                            CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    ClienteEmAtrasoLiberado                   CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'S',
    PodeAutorizarAcrescimosAcimaDoPermitido   CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    SenhaAutorizarAcrescimosAcimaDoPermitido  VARCHAR(100) COLLATE PTBR_CI_AI,
    PodeLancarVencimentosAbaixoDoMininimo     CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    PodeAcessarGuiaQuitacao                   CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'S',
    "Preço de venda"                          VARCHAR(20)  COLLATE PTBR_CI_AI,
    DescontoVendaLiberado                     CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'S',
    MostrarRetCli                             CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    LibRetCli                                 CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    PeriodoConsultaCRMDoDia                   INT,
    PeriodoConsultaCRMAtrasados               INT,
    LctoCtbAntesFec                           CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    SenhaCtbAntesFec                          VARCHAR(100) COLLATE PTBR_CI_AI,
    AutorizadorCompraObra                     CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    Obra                                      INT,
    GerenteAlmoxarifado                       CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    PodeLancarEntradaSemPedido                CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    PodeAutorizarPedidosDeCompra              CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    SenhaProducaoArmar                        VARCHAR(100) COLLATE PTBR_CI_AI,
    PodeFecharOS                              CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    EmailImpressora                           VARCHAR(100) COLLATE PTBR_CI_AI,
    GerenciarOSdeTerceiros                    CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    PodeFecharOSdeSubconjunto                 CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    PodeFecharOSdeAnalise                     CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N'
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.OPERADORNome ON OPERADOR (NOME);
CREATE TABLE IF NOT EXISTS {s}.CCustoOperador (
    Operador           INT         NOT NULL,
    "Centro de Custo"  VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL,
    PRIMARY KEY (Operador, "Centro de Custo")
);
CREATE TABLE IF NOT EXISTS {s}.OPLOCAL (
    NUMERO INT     NOT NULL,
    LOCAL  CHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    PRIMARY KEY (NUMERO, LOCAL)
);
CREATE TABLE IF NOT EXISTS {s}.OPCONTA (
    NUMERO   INT NOT NULL,
    CODCONTA INT NOT NULL,
    PRIMARY KEY (NUMERO, CODCONTA)
);
)sql";

// The operations log and the status of the last analysis of the database.
const char *const kRegistros = R"sql(
CREATE TABLE IF NOT EXISTS {s}.RegMov (
    Hora        DATETIME     NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')),
    Operador    VARCHAR(128) COLLATE PTBR_CI_AI,
    Tipo        VARCHAR(60)  COLLATE PTBR_CI_AI,
    Tabela      VARCHAR(30)  COLLATE PTBR_CI_AI,
    Complemento TEXT         COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.RegMovHora ON RegMov (Hora);
CREATE TABLE IF NOT EXISTS {s}.StatusBD (
    Status               VARCHAR(100) COLLATE PTBR_CI_AI,
    "Hora da liberação"  DATETIME,
    "Liberado por"       VARCHAR(128) COLLATE PTBR_CI_AI,
    "Hora da validação"  DATETIME,
    "Validado por"       VARCHAR(128) COLLATE PTBR_CI_AI,
    Inicio               DATETIME,
    Final                DATETIME,
    Operador             VARCHAR(128) COLLATE PTBR_CI_AI,
    Erros                TEXT         COLLATE PTBR_CI_AI,
    "Parâmetros"         TEXT         COLLATE PTBR_CI_AI,
    Procedimentos        TEXT         COLLATE PTBR_CI_AI
);
)sql";

// The counters of the numbering procedures, one row per numbered thing.
const char *const kNumeracao = R"sql(
CREATE TABLE IF NOT EXISTS {s}.NumeracaoAutomatica (
    Nome   VARCHAR(60) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    Ultimo INT         NOT NULL
);
)sql";

// Saved lookup views, shared by every operator.
const char *const kViews = R"sql(
CREATE TABLE IF NOT EXISTS {s}.TbViews (
    Nome    VARCHAR(100) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    Comando TEXT         COLLATE PTBR_CI_AI
);
)sql";

// The electronic notes' XML files imported for documents, which link them by ID_DocXML: the
// file's bytes and when it was stored. Companies made before held the file as text in XML and
// the date in "Importação": the revision that brought the bytes moves both here.
const char *const kDocXML = R"sql(
CREATE TABLE IF NOT EXISTS {s}.DocXML (
    ID_DocXML       INTEGER      PRIMARY KEY AUTOINCREMENT,
    ChaveNFe        VARCHAR(44)  COLLATE PTBR_CI_AI,
    Arquivo         VARCHAR(255) COLLATE PTBR_CI_AI,
    Imagem          IMAGE,
    Data            DATETIME
);
)sql";

// Images and files that documents link by ID_Imagem.
const char *const kDocImagem = R"sql(
CREATE TABLE IF NOT EXISTS {s}.DocImagem (
    ID_Imagem   INTEGER      PRIMARY KEY AUTOINCREMENT,
    "Título"    VARCHAR(100) COLLATE PTBR_CI_AI,
    "Descrição" TEXT         COLLATE PTBR_CI_AI,
    "Extensão"  VARCHAR(10)  COLLATE PTBR_CI_AI,
    Imagem      IMAGE,
    Keywords    VARCHAR(255) COLLATE PTBR_CI_AI
);
)sql";

// Authoriser passwords as salted hashes, apart from OPERADOR so that no window that selects
// the operator's row ever holds them, and the log of who authorised what.
const char *const kAutorizacoes = R"sql(
CREATE TABLE IF NOT EXISTS {s}.SenhaAutorizador (
    Operador  INT          NOT NULL,
    Coluna    VARCHAR(60)  COLLATE PTBR_CI_AI NOT NULL,
    Sal       VARCHAR(40)  NOT NULL,
    Hash      VARCHAR(100) NOT NULL,
    Iteracoes INT          NOT NULL,
    PRIMARY KEY (Operador, Coluna)
);
CREATE TABLE IF NOT EXISTS {s}.RegAutorizacao (
    Hora        DATETIME     NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')),
    Operador    VARCHAR(128) COLLATE PTBR_CI_AI,
    Autorizador VARCHAR(128) COLLATE PTBR_CI_AI,
    Direito     VARCHAR(60)  COLLATE PTBR_CI_AI,
    Autorizado  CHAR(1)      COLLATE PTBR_CI_AI,
    Motivo      TEXT         COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.RegAutorizacaoAutorizador ON RegAutorizacao (Autorizador, Hora);
)sql";

// Report models, one row per model of a report: "Fas" report layouts, "FTO" text layouts,
// "Fr3" the layouts of the script-driven report windows.
const char *const kRelatorio = R"sql(
CREATE TABLE IF NOT EXISTS {s}."Relatório" (
    Identificador VARCHAR(100) COLLATE PTBR_CI_AI NOT NULL,
    Nome          VARCHAR(50)  COLLATE PTBR_CI_AI NOT NULL,
    Modelo        IMAGE,
    Tipo          VARCHAR(3)   COLLATE PTBR_CI_AI,
    PRIMARY KEY (Identificador, Nome)
);
)sql";

// The main window's background picture.
const char *const kParimg = R"sql(
CREATE TABLE IF NOT EXISTS {s}.Parimg (
    FundoMenuPrincipal     IMAGE,
    FundoMenuPrincipalModo CHAR(1) COLLATE PTBR_CI_AI
);
)sql";

// The users' routines and screens, and the table fields bound to an entity's procedures.
// UsuarioFonte is the login that last saved Fonte: what a routine may reach depends on it.
const char *const kPrgAgr = R"sql(
CREATE TABLE IF NOT EXISTS {s}.PrgAgr (
    idPrgAgr   INTEGER      PRIMARY KEY AUTOINCREMENT,
    Nome       VARCHAR(100) COLLATE PTBR_CI_AI NOT NULL,
    Titulo     VARCHAR(100) COLLATE PTBR_CI_AI,
    Linguagem  VARCHAR(10)  COLLATE PTBR_CI_AI NOT NULL,
    Tipo       VARCHAR(20)  COLLATE PTBR_CI_AI NOT NULL,
    Tabela     VARCHAR(60)  COLLATE PTBR_CI_AI,
    Fonte      TEXT         COLLATE PTBR_CI_AI,
    Parametros TEXT         COLLATE PTBR_CI_AI,
    Status     VARCHAR(10)  COLLATE PTBR_CI_AI,
    Depuracao  VARCHAR(3)   COLLATE PTBR_CI_AI,
    Timer      INT,
    fkLibAgr   INT,
    Ordem      INT
);
CREATE INDEX IF NOT EXISTS {s}.PrgAgrNome ON PrgAgr (Nome, Linguagem);
CREATE TABLE IF NOT EXISTS {s}.PrgAgrPar (
    idPrgAgrPar INTEGER     PRIMARY KEY AUTOINCREMENT,
    fkPrgAgr    INT         NOT NULL REFERENCES PrgAgr (idPrgAgr) ON DELETE CASCADE,
    Tabela      VARCHAR(60) COLLATE PTBR_CI_AI NOT NULL,
    Campo       VARCHAR(60) COLLATE PTBR_CI_AI NOT NULL,
    Tipo        VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL DEFAULT 'Entrada'
);
CREATE INDEX IF NOT EXISTS {s}.PrgAgrParPrgAgr ON PrgAgrPar (fkPrgAgr);
)sql";

// The last run of each scheduled routine, by any workstation: the row a workstation claims
// before it runs the routine, so the company runs it once per period.
const char *const kPrgAgrExecucao = R"sql(
CREATE TABLE IF NOT EXISTS {s}.PrgAgrExecucao (
    fkPrgAgr       INT      NOT NULL PRIMARY KEY REFERENCES PrgAgr (idPrgAgr) ON DELETE CASCADE,
    UltimaExecucao DATETIME
);
)sql";


// The users' own reports: a statement, its parameters and a model. NUMERO comes from the
// numbering procedure when a new report is saved; a report's parameters go with it.
const char *const kRelger = R"sql(
CREATE TABLE IF NOT EXISTS {s}.RELGER (
    NUMERO     INT          NOT NULL PRIMARY KEY,
    TITULO     VARCHAR(100) COLLATE PTBR_CI_AI,
    COMANDOSQL TEXT         COLLATE PTBR_CI_AI,
    MODELO     IMAGE,
    VERSAO     VARCHAR(20)  COLLATE PTBR_CI_AI,
    CODIGO     VARCHAR(20)  COLLATE PTBR_CI_AI,
    DESCRICAO  VARCHAR(100) COLLATE PTBR_CI_AI,
    NOME       VARCHAR(100) COLLATE PTBR_CI_AI,
    SISTEMA    VARCHAR(20)  COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.RELGERParams (
    idRELGERParams   INTEGER      PRIMARY KEY AUTOINCREMENT,
    idRELGER         INT          NOT NULL REFERENCES RELGER (NUMERO) ON DELETE CASCADE,
    Legenda          VARCHAR(50)  COLLATE PTBR_CI_AI,
    Nome             VARCHAR(30)  COLLATE PTBR_CI_AI,
    Tipo             VARCHAR(1)   COLLATE PTBR_CI_AI,
    Tamanho          INT,
    Ordem            INT,
    [Padrão]         VARCHAR(100) COLLATE PTBR_CI_AI,
    ValoresAssumidos VARCHAR(100) COLLATE PTBR_CI_AI,
    LookupQuery      VARCHAR(100) COLLATE PTBR_CI_AI,
    [Like]           VARCHAR(1)   COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.RELGERParamsRELGER ON RELGERParams (idRELGER, Ordem);
)sql";

// What administrators customise: entities, their added fields, the stored screen changes,
// the repository's folders and the users' menu items; and the characteristics of product
// items with the product groups they apply to.
const char *const kAgregacao = R"sql(
CREATE TABLE IF NOT EXISTS {s}.TabAgr (
    NUMERO     INT          NOT NULL PRIMARY KEY,
    NOME       VARCHAR(30)  COLLATE PTBR_CI_AI NOT NULL,
    TITULO     VARCHAR(50)  COLLATE PTBR_CI_AI,
    DESCRICAO  VARCHAR(500) COLLATE PTBR_CI_AI,
    CHAVE      VARCHAR(30)  COLLATE PTBR_CI_AI,
    ITEM_DE    VARCHAR(30)  COLLATE PTBR_CI_AI,
    ITEM_CHAVE VARCHAR(30)  COLLATE PTBR_CI_AI,
    ITEM_MODO  VARCHAR(3)   COLLATE PTBR_CI_AI,
    INDICES    VARCHAR(200) COLLATE PTBR_CI_AI,
    SISTEMA    VARCHAR(20)  COLLATE PTBR_CI_AI,
    CODIGO     VARCHAR(20)  COLLATE PTBR_CI_AI
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.TabAgrNome ON TabAgr (NOME);
CREATE TABLE IF NOT EXISTS {s}.CampoAgr (
    idCampoAgr          INTEGER      PRIMARY KEY AUTOINCREMENT,
    Tabela              VARCHAR(30)  COLLATE PTBR_CI_AI NOT NULL,
    Nome                VARCHAR(30)  COLLATE PTBR_CI_AI NOT NULL,
    Titulo              VARCHAR(30)  COLLATE PTBR_CI_AI,
    [Descrição]         VARCHAR(100) COLLATE PTBR_CI_AI,
    Tipo                VARCHAR(1)   COLLATE PTBR_CI_AI,
    Tamanho             INT,
    Decimais            INT,
    Ordem               INT,
    [Máscara]           VARCHAR(30)  COLLATE PTBR_CI_AI,
    ValoresAssumidos    VARCHAR(200) COLLATE PTBR_CI_AI,
    TabelaRelacionada   VARCHAR(30)  COLLATE PTBR_CI_AI,
    ChaveEstrangeira    VARCHAR(30)  COLLATE PTBR_CI_AI,
    ChaveAuxiliar       VARCHAR(30)  COLLATE PTBR_CI_AI,
    DescEstrangeira     VARCHAR(30)  COLLATE PTBR_CI_AI,
    LookupQuery         VARCHAR(500) COLLATE PTBR_CI_AI,
    LookupQueryAuxiliar VARCHAR(500) COLLATE PTBR_CI_AI,
    [Obrigatório]       VARCHAR(1)   COLLATE PTBR_CI_AI
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.CampoAgrTabelaNome ON CampoAgr (Tabela, Nome);
CREATE TABLE IF NOT EXISTS {s}.FormAgr (
    idFormAgr  INTEGER      PRIMARY KEY AUTOINCREMENT,
    fkPrgAgr   INT,
    Form       VARCHAR(100) COLLATE PTBR_CI_AI,
    Painel     VARCHAR(100) COLLATE PTBR_CI_AI,
    Nome       VARCHAR(30)  COLLATE PTBR_CI_AI NOT NULL,
    Parametros TEXT         COLLATE PTBR_CI_AI,
    Fonte      TEXT         COLLATE PTBR_CI_AI,
    Ordem      INT
);
CREATE INDEX IF NOT EXISTS {s}.FormAgrPrgAgr ON FormAgr (fkPrgAgr, Ordem);
CREATE TABLE IF NOT EXISTS {s}.LibAgr (
    idLibAgr INTEGER      PRIMARY KEY AUTOINCREMENT,
    ItemDe   INT,
    Legenda  VARCHAR(100) COLLATE PTBR_CI_AI NOT NULL,
    Ordem    INT
);
CREATE TABLE IF NOT EXISTS {s}.MenuAgr (
    idMenuAgr INTEGER      PRIMARY KEY AUTOINCREMENT,
    MenuDe    INT,
    Modulo    VARCHAR(20)  COLLATE PTBR_CI_AI,
    Grupo     VARCHAR(30)  COLLATE PTBR_CI_AI NOT NULL,
    Legenda   VARCHAR(100) COLLATE PTBR_CI_AI NOT NULL,
    Hint      VARCHAR(250) COLLATE PTBR_CI_AI,
    Nome      VARCHAR(100) COLLATE PTBR_CI_AI,
    Ordem     INT,
    fkPrgAgr  INT
);
CREATE INDEX IF NOT EXISTS {s}.MenuAgrGrupo ON MenuAgr (Grupo, MenuDe, Ordem);
)sql";

// An SQL routine's name is its database object's, dropped and made again by name: one SQL
// routine per name. A field is bound once to a procedure. Names already repeated keep the
// first; the others take their number after it, and a field bound twice keeps one binding.
const char *const kNomesUnicosDasRotinas = R"sql(
UPDATE {s}.PrgAgr SET Nome = Nome || '_' || CAST(idPrgAgr AS VARCHAR(10))
 WHERE Linguagem = 'SQL'
   AND EXISTS (SELECT 1 FROM {s}.PrgAgr p
                WHERE p.Nome = PrgAgr.Nome AND p.Linguagem = 'SQL' AND p.idPrgAgr < PrgAgr.idPrgAgr);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.PrgAgrNomeSQL ON PrgAgr (Nome) WHERE Linguagem = 'SQL';
DELETE FROM {s}.PrgAgrPar
 WHERE EXISTS (SELECT 1 FROM {s}.PrgAgrPar p
                WHERE p.fkPrgAgr = PrgAgrPar.fkPrgAgr AND p.Tabela = PrgAgrPar.Tabela AND p.Campo = PrgAgrPar.Campo
                  AND p.idPrgAgrPar < PrgAgrPar.idPrgAgrPar);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.PrgAgrParCampo ON PrgAgrPar (fkPrgAgr, Tabela, Campo);
)sql";
const char *const kNomesUnicosDasRotinasPostgres = R"sql(
UPDATE {s}."PrgAgr" SET "Nome" = "Nome" || '_' || CAST("idPrgAgr" AS varchar(10))
 WHERE "Linguagem" = 'SQL'
   AND EXISTS (SELECT 1 FROM {s}."PrgAgr" p
                WHERE p."Nome" = "PrgAgr"."Nome" AND p."Linguagem" = 'SQL' AND p."idPrgAgr" < "PrgAgr"."idPrgAgr");
CREATE UNIQUE INDEX IF NOT EXISTS "PrgAgrNomeSQL" ON {s}."PrgAgr" ("Nome") WHERE "Linguagem" = 'SQL';
DELETE FROM {s}."PrgAgrPar"
 WHERE EXISTS (SELECT 1 FROM {s}."PrgAgrPar" p
                WHERE p."fkPrgAgr" = "PrgAgrPar"."fkPrgAgr" AND p."Tabela" = "PrgAgrPar"."Tabela" AND p."Campo" = "PrgAgrPar"."Campo"
                  AND p."idPrgAgrPar" < "PrgAgrPar"."idPrgAgrPar");
CREATE UNIQUE INDEX IF NOT EXISTS "PrgAgrParCampo" ON {s}."PrgAgrPar" ("fkPrgAgr", "Tabela", "Campo");
)sql";

// A Pascal procedure is called by its name too: one per name, as the SQL ones. Names already
// repeated keep the first; the others take their number after it.
const char *const kNomesUnicosDasRotinasPascal = R"sql(
UPDATE {s}.PrgAgr SET Nome = Nome || '_' || CAST(idPrgAgr AS VARCHAR(10))
 WHERE Linguagem = 'Pascal' AND Tabela IS NOT NULL
   AND EXISTS (SELECT 1 FROM {s}.PrgAgr p
                WHERE p.Nome = PrgAgr.Nome AND p.Tabela = PrgAgr.Tabela AND p.Linguagem = 'Pascal' AND p.idPrgAgr < PrgAgr.idPrgAgr);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.PrgAgrNomePascal ON PrgAgr (Tabela, Nome) WHERE Linguagem = 'Pascal';
)sql";
const char *const kNomesUnicosDasRotinasPascalPostgres = R"sql(
UPDATE {s}."PrgAgr" SET "Nome" = "Nome" || '_' || CAST("idPrgAgr" AS varchar(10))
 WHERE "Linguagem" = 'Pascal' AND "Tabela" IS NOT NULL
   AND EXISTS (SELECT 1 FROM {s}."PrgAgr" p
                WHERE p."Nome" = "PrgAgr"."Nome" AND p."Tabela" = "PrgAgr"."Tabela" AND p."Linguagem" = 'Pascal' AND p."idPrgAgr" < "PrgAgr"."idPrgAgr");
CREATE UNIQUE INDEX IF NOT EXISTS "PrgAgrNomePascal" ON {s}."PrgAgr" ("Tabela", "Nome") WHERE "Linguagem" = 'Pascal';
)sql";

// A name the repository has given a routine or a screen of a language, claimed in the writing
// transaction before the name is checked: a second workstation's claim waits on the first's
// row (or fails on its key) until that one commits, and then sees the name taken. Names
// repeated by older rows stay (the interpreter takes the active unit of a name).
const char *const kNomesReservadosDasRotinas = R"sql(
CREATE TABLE IF NOT EXISTS {s}.PrgAgrNomeReservado (
    Nome      VARCHAR(100) COLLATE PTBR_CI_AI NOT NULL,
    Linguagem VARCHAR(10)  COLLATE PTBR_CI_AI NOT NULL,
    Vez       INT          NOT NULL DEFAULT 0,
    PRIMARY KEY (Nome, Linguagem)
);
)sql";

const char *const kCaracteristicas = R"sql(
CREATE TABLE IF NOT EXISTS {s}."Características" (
    [idCaracterísticas]   INT          NOT NULL PRIMARY KEY,
    idTabela              VARCHAR(30)  COLLATE PTBR_CI_AI,
    Nome                  VARCHAR(30)  COLLATE PTBR_CI_AI,
    Titulo                VARCHAR(30)  COLLATE PTBR_CI_AI,
    [Descrição]           TEXT         COLLATE PTBR_CI_AI,
    Tipo                  VARCHAR(1)   COLLATE PTBR_CI_AI,
    Tamanho               INT,
    Decimais              INT,
    Ordem                 INT,
    [OrdemExibição]       INT,
    [Validação]           VARCHAR(100) COLLATE PTBR_CI_AI,
    [TipoErroValidação]   VARCHAR(1)   COLLATE PTBR_CI_AI,
    [MsgErroValidação]    VARCHAR(100) COLLATE PTBR_CI_AI,
    [Padrão]              VARCHAR(100) COLLATE PTBR_CI_AI,
    ValoresAssumidos      TEXT         COLLATE PTBR_CI_AI,
    LookupQuery           TEXT         COLLATE PTBR_CI_AI,
    [CalcPreço]           VARCHAR(1)   COLLATE PTBR_CI_AI,
    [Máscara]             VARCHAR(30)  COLLATE PTBR_CI_AI,
    [Orçamento]           VARCHAR(11)  COLLATE PTBR_CI_AI,
    [Pedido de venda]     VARCHAR(11)  COLLATE PTBR_CI_AI,
    Venda                 VARCHAR(11)  COLLATE PTBR_CI_AI,
    [Pedido de compra]    VARCHAR(11)  COLLATE PTBR_CI_AI,
    Compra                VARCHAR(11)  COLLATE PTBR_CI_AI,
    [Tabela de preço]     VARCHAR(11)  COLLATE PTBR_CI_AI,
    Modo                  VARCHAR(11)  COLLATE PTBR_CI_AI,
    Comum                 VARCHAR(1)   COLLATE PTBR_CI_AI,
    TipoErroNoOrcamento   VARCHAR(1)   COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.CaracGrupo (
    [idCaracterísticas] INT         NOT NULL,
    Grupo               VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL,
    PRIMARY KEY ([idCaracterísticas], Grupo)
);
)sql";

// The trip allowances of the transport module.
const char *const kParts = R"sql(
CREATE TABLE IF NOT EXISTS {s}.PARTS (
    "AlmoçoInicioJornada"   DATETIME,
    JantarInicioJornada     DATETIME,
    PernoiteInicioJornada   DATETIME,
    "AlmoçoFinalJornada"    DATETIME,
    JantarFinalJornada      DATETIME,
    PernoiteFinalJornada    DATETIME,
    ValorPernoite           NUMERIC(15,2),
    ValorJantar             NUMERIC(15,2),
    "ValorAlmoço"           NUMERIC(15,2)
);
)sql";

// The sales areas' parameters: CRM defaults, decoration categories, quotes and commission days.
const char *const kParampi = R"sql(
CREATE TABLE IF NOT EXISTS {s}.PARAMPI (
    AcaoPadrao                          INT,
    ObjetivoPadrao                      INT,
    ResultadoPadrao                     INT,
    StatusPadrao                        INT,
    NumeroMaximoAcoes                   INT,
    PeriodoMaximoEntreAcoes             INT,
    ValorMininoCRM                      NUMERIC(15,2),
    AcaoGarantia                        INT,
    ObjetivoGarantia                    INT,
    ResultadoGarantia                   INT,
    StatusGarantia                      INT,
    UsarCRM                             CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    CRVISTA                             VARCHAR(20) COLLATE PTBR_CI_AI,
    CRPRAZO                             VARCHAR(20) COLLATE PTBR_CI_AI,
    CATPEDCOMPRA                        VARCHAR(20) COLLATE PTBR_CI_AI,
    CATCOMISVEND                        VARCHAR(20) COLLATE PTBR_CI_AI,
    CATCOMISDECO                        VARCHAR(20) COLLATE PTBR_CI_AI,
    GerarPedidoCompraSeEntradaQuitada   CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    UsarTipoVenda                       CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    UsarSeparacao                       CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    UsaGrupoPedido                      CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    ValoresComDuasCasasDecimais         CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    QuantidadeComDecimais               CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    PrazoDeEntregaInformado             CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    NaoUsarCor                          CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    DIAPGCONF                           INT,
    DIAPGENT                            INT,
    DIAPGINST                           INT,
    GARANTIA                            INT,
    VALIDADE                            INT,
    ORCAM_OP                            CHAR(3) COLLATE PTBR_CI_AI,
    DIAPGDEC                            INT,
    DIASEMPGDEC                         CHAR(1) COLLATE PTBR_CI_AI,
    FretePadrao                         NUMERIC(15,2),
    ValidadeOrcamento                   INT,
    ReajusteOrcamento                   INT
);
)sql";

// The sales quotes: the header, its follow-up row, instalments, sellers, extra fields and the
// customer credits it uses; the service orders a quote may be made from; what the quote's items
// read beside the product (the colours a product comes in, and the prices by characteristic).
const char *const kOrcamentos = R"sql(
CREATE TABLE IF NOT EXISTS {s}."Orçamento" (
    NUMORC                   INT NOT NULL PRIMARY KEY,
    CLIENTE                  INT,
    VENDEDOR                 INT,
    RESPONSAVEL              INT,
    OPERACAO                 VARCHAR(3)    COLLATE PTBR_CI_AI,
    LOCAL                    VARCHAR(3)    COLLATE PTBR_CI_AI,
    DATAEMI                  DATETIME,
    VALIDADE                 DATETIME,
    PRAZOENTREGA             INT,
    Entrega                  DATETIME,
    Tipo                     CHAR(1)       COLLATE PTBR_CI_AI DEFAULT 'N',
    SITORC                   CHAR(1)       COLLATE PTBR_CI_AI DEFAULT 'E',
    SITIMP                   CHAR(1)       COLLATE PTBR_CI_AI DEFAULT 'I',
    ETAPANEG                 INT,
    OBSERVACAO               VARCHAR(100)  COLLATE PTBR_CI_AI,
    OBSERVACOES              TEXT          COLLATE PTBR_CI_AI,
    OrcamentoVinculado       INT,
    NUMOS                    INT,
    TOTITENS                 NUMERIC(15,2),
    VALORLCTO                NUMERIC(15,2),
    VALOR                    MONEY,
    DATAVENC                 DATETIME,
    SITPGTO                  CHAR(1)       COLLATE PTBR_CI_AI DEFAULT 'P',
    BASEVENC                 CHAR(1)       COLLATE PTBR_CI_AI DEFAULT '1',
    DESCONTO                 MONEY,
    FRETE                    MONEY,
    SEGURO                   MONEY,
    DESPESAS                 MONEY,
    ABATIMENTO               NUMERIC(15,2),
    ICMSSTINC                NUMERIC(15,2),
    IPIDESPINC               NUMERIC(15,2),
    ICMSSTDespesasInclusas   NUMERIC(15,2),
    ValorCredito             NUMERIC(15,2),
    NumintCredito            INT,
    DescontoEspecial         NUMERIC(15,4),
    QuantidadeTotal          NUMERIC(15,4),
    CODFIS                   VARCHAR(4)    COLLATE PTBR_CI_AI,
    ENDCOB                   VARCHAR(45)   COLLATE PTBR_CI_AI,
    NUMCOB                   VARCHAR(6)    COLLATE PTBR_CI_AI,
    COMPCOB                  VARCHAR(22)   COLLATE PTBR_CI_AI,
    BAIRROCOB                VARCHAR(30)   COLLATE PTBR_CI_AI,
    CIDADECOB                VARCHAR(30)   COLLATE PTBR_CI_AI,
    ESTADOCOB                VARCHAR(2)    COLLATE PTBR_CI_AI,
    CEPCOB                   VARCHAR(8)    COLLATE PTBR_CI_AI,
    FONECOB                  VARCHAR(20)   COLLATE PTBR_CI_AI,
    CONTATOCOB               VARCHAR(40)   COLLATE PTBR_CI_AI,
    DIACOB                   INT,
    DOCCOB                   VARCHAR(3)    COLLATE PTBR_CI_AI,
    ENDENT                   VARCHAR(45)   COLLATE PTBR_CI_AI,
    NUMENT                   VARCHAR(6)    COLLATE PTBR_CI_AI,
    COMPENT                  VARCHAR(22)   COLLATE PTBR_CI_AI,
    BAIRROENT                VARCHAR(30)   COLLATE PTBR_CI_AI,
    CIDADEENT                VARCHAR(30)   COLLATE PTBR_CI_AI,
    ESTADOENT                VARCHAR(2)    COLLATE PTBR_CI_AI,
    CEPENT                   VARCHAR(8)    COLLATE PTBR_CI_AI,
    FONEENT                  VARCHAR(20)   COLLATE PTBR_CI_AI,
    ONIBUSENT                VARCHAR(15)   COLLATE PTBR_CI_AI,
    REFENT                   VARCHAR(50)   COLLATE PTBR_CI_AI,
    ObservacaoEntrega        VARCHAR(1000) COLLATE PTBR_CI_AI,
    Transportadora           INT,
    "OrçamentoExterno"       IMAGE,
    GerarRemessa             CHAR(1)       COLLATE PTBR_CI_AI DEFAULT 'N',
    MOTIVO                   VARCHAR(30)   COLLATE PTBR_CI_AI,
    "MotivoDevolução"        VARCHAR(100)  COLLATE PTBR_CI_AI,
    Liberado                 CHAR(1)       COLLATE PTBR_CI_AI,
    OperadorSolicitante      VARCHAR(45)   COLLATE PTBR_CI_AI,
    OperadorLiberador        VARCHAR(45)   COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."Orçamento_CLIENTE" ON "Orçamento" (CLIENTE);
CREATE INDEX IF NOT EXISTS {s}."Orçamento_OrcamentoVinculado" ON "Orçamento" (OrcamentoVinculado);
CREATE TABLE IF NOT EXISTS {s}.ORCAM (
    ID                          INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMORC                      INT NOT NULL,
    ENTREGAR                    CHAR(1)     COLLATE PTBR_CI_AI,
    CONF_ENDE                   CHAR(1)     COLLATE PTBR_CI_AI,
    CONFMED                     CHAR(1)     COLLATE PTBR_CI_AI,
    CROQUI                      CHAR(1)     COLLATE PTBR_CI_AI,
    CLRESPONS                   CHAR(1)     COLLATE PTBR_CI_AI,
    "ComInstalação"             CHAR(1)     COLLATE PTBR_CI_AI,
    Instalador                  INT,
    TXINSTALA                   NUMERIC(15,2),
    REGIAOENTREGA               VARCHAR(6)  COLLATE PTBR_CI_AI,
    Fonte                       VARCHAR(3)  COLLATE PTBR_CI_AI,
    DATACONF                    DATETIME,
    DATAPROV                    DATETIME,
    DATAFIM                     DATETIME,
    MOTIVO                      VARCHAR(30) COLLATE PTBR_CI_AI,
    COLETA                      CHAR(1)     COLLATE PTBR_CI_AI,
    SITENTREGA                  CHAR(1)     COLLATE PTBR_CI_AI,
    SITINST                     CHAR(1)     COLLATE PTBR_CI_AI,
    Decorador                   INT,
    NaoGerarComissaoDecorador   CHAR(1)     COLLATE PTBR_CI_AI,
    Desconto                    NUMERIC(15,4),
    DataProvavel                DATETIME,
    CRM                         INT,
    TipoVenda                   VARCHAR(50) COLLATE PTBR_CI_AI,
    DataAprovacaoDesenho        DATETIME,
    EntregaFutura               CHAR(1)     COLLATE PTBR_CI_AI,
    EntregaParcial              CHAR(1)     COLLATE PTBR_CI_AI,
    OrcamentoPUD                INT,
    OrcamentoQXW                INT
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.ORCAM_NUMORC ON ORCAM (NUMORC);
CREATE TABLE IF NOT EXISTS {s}."OrçamentoVC" (
    ID_vc     INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMORC    INT NOT NULL,
    DATAVENC  DATETIME,
    VALOR     MONEY,
    NUMDOC    INT,
    CODDOC    VARCHAR(3)  COLLATE PTBR_CI_AI,
    Conta     INT,
    banco     VARCHAR(30) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."OrçamentoVC_NUMORC" ON "OrçamentoVC" (NUMORC);
CREATE TABLE IF NOT EXISTS {s}."OrçamentoVnd" (
    Id_item          INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMORC           INT NOT NULL,
    Vendedor         INT,
    "Participação"   NUMERIC(15,4),
    "Função"         VARCHAR(30)  COLLATE PTBR_CI_AI,
    "Observação"     VARCHAR(100) COLLATE PTBR_CI_AI,
    "Comissão"       NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}."OrçamentoVnd_NUMORC" ON "OrçamentoVnd" (NUMORC);
CREATE TABLE IF NOT EXISTS {s}."OrçamentoX" (
    NUMORCX  INT NOT NULL PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS {s}."OrçamentoCred" (
    ID      INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMORC  INT NOT NULL,
    NUMINT  INT NOT NULL,
    Valor   NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}."OrçamentoCred_NUMORC" ON "OrçamentoCred" (NUMORC);
CREATE TABLE IF NOT EXISTS {s}.OrdemServico (
    NumOS        INT NOT NULL PRIMARY KEY,
    Cliente      INT,
    Data         DATETIME,
    "Descrição"  TEXT COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.OrdemServicoit (
    ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    NumOS          INT NOT NULL,
    idOrcamentoIt  INT,
    NUMREF         INT,
    QTDE           NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}.OrdemServicoit_NumOS ON OrdemServicoit (NumOS);
CREATE TABLE IF NOT EXISTS {s}.CORPROD (
    NUMREF   INT NOT NULL,
    COR      VARCHAR(4) COLLATE PTBR_CI_AI NOT NULL,
    Inativo  CHAR(1)    COLLATE PTBR_CI_AI DEFAULT 'N',
    PRIMARY KEY (NUMREF, COR)
);
CREATE TABLE IF NOT EXISTS {s}."Preço" (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    Produto  INT NOT NULL,
    COR      VARCHAR(4) COLLATE PTBR_CI_AI,
    Preco    NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}."Preço_Produto" ON "Preço" (Produto);
)sql";

// The opportunities the quotes open in the customer relationship, their actions and the code
// tables of those, and the log of contacts with customers.
const char *const kCRMDoOrcamento = R"sql(
CREATE TABLE IF NOT EXISTS {s}.CRM (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    "Descrição"     VARCHAR(100) COLLATE PTBR_CI_AI,
    Decorador       INT,
    Cliente         VARCHAR(60)  COLLATE PTBR_CI_AI,
    Valor           NUMERIC(15,2),
    DataProvavel    DATETIME,
    LOCAL           VARCHAR(3)   COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.CRMIt (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    CRM              INT NOT NULL,
    Sequencia        INT,
    Data             DATETIME,
    Operador         INT,
    "Ação"           INT,
    Objetivo         INT,
    Resultado        INT,
    DataProximaAcao  DATETIME,
    Status           INT
);
CREATE INDEX IF NOT EXISTS {s}.CRMIt_CRM ON CRMIt (CRM);
CREATE TABLE IF NOT EXISTS {s}.AcoesCRM (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    "Descrição"  VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.ObjetivoCRM (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    "Descrição"  VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.ResultadoCRM (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    "Descrição"  VARCHAR(60) COLLATE PTBR_CI_AI,
    Prazo        INT
);
CREATE TABLE IF NOT EXISTS {s}.StatusCRM (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    "Descrição"  VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.RegContato (
    Id_RegContato    INTEGER PRIMARY KEY AUTOINCREMENT,
    Cliente          INT,
    Data             DATETIME,
    DataDoRetorno    DATETIME,
    Assunto          VARCHAR(100) COLLATE PTBR_CI_AI,
    MotivoDoRetorno  VARCHAR(100) COLLATE PTBR_CI_AI,
    Origem           VARCHAR(30)  COLLATE PTBR_CI_AI,
    Operador         INT
);
)sql";

// The histories of the withholdings on service sales are expressions over the document's
// variables; the history editor fetches these defaults back from the column.
const char *const kHistoricoCOFINSVenda = "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT '''COFINS retida na venda - '' + Documento + '' - '' + NomeCadastro'";
const char *const kHistoricoPISVenda = "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT '''PIS retido na venda - '' + Documento + '' - '' + NomeCadastro'";

// Four company flags belong to the financial parameters: their values go with them, and a
// company that has its parameters row gets its financial one, which ParametrosEmpresa joins.
const char *const kFlagsParaParfn = R"sql(
INSERT INTO {s}.PARFN (IRRFMin)
SELECT 0 WHERE EXISTS (SELECT 1 FROM {s}.PEMPRESA) AND NOT EXISTS (SELECT 1 FROM {s}.PARFN);
UPDATE {s}.PARFN SET
    "ModeloPorUsuário" = coalesce((SELECT "ModeloPorUsuário" FROM {s}.PEMPRESA LIMIT 1), "ModeloPorUsuário"),
    "UsarAdiantamento" = coalesce((SELECT "UsarAdiantamento" FROM {s}.PEMPRESA LIMIT 1), "UsarAdiantamento"),
    "UsarCategoriaPorItem" = coalesce((SELECT "UsarCategoriaPorItem" FROM {s}.PEMPRESA LIMIT 1), "UsarCategoriaPorItem"),
    "UsarPrevisão" = coalesce((SELECT "UsarPrevisão" FROM {s}.PEMPRESA LIMIT 1), "UsarPrevisão")
WHERE EXISTS (SELECT 1 FROM {s}.PEMPRESA);
ALTER TABLE {s}.PEMPRESA DROP COLUMN "ModeloPorUsuário";
ALTER TABLE {s}.PEMPRESA DROP COLUMN "UsarAdiantamento";
ALTER TABLE {s}.PEMPRESA DROP COLUMN "UsarCategoriaPorItem";
ALTER TABLE {s}.PEMPRESA DROP COLUMN "UsarPrevisão";
)sql";

// RetencaoCSLLVenda was a flag and becomes the history of the CSLL withheld on a sale, like
// COFINSVenda and PISVenda. A flag holds no history, so it gives way to the default; one that
// was on ticks the CSLL withholding on sales, the only thing it could have meant.
const char *const kHistoricoCSLLVenda = R"sql(
ALTER TABLE {s}.PARHIS ADD COLUMN RetencaoCSLLVendaHistorico VARCHAR(250) COLLATE PTBR_CI_AI
    DEFAULT '''CSLL retida na venda - '' + Documento + '' - '' + NomeCadastro';
UPDATE {s}.PARFN SET RetemCSLLVenda = 'S'
WHERE EXISTS (SELECT 1 FROM {s}.PARHIS WHERE upper(trim(RetencaoCSLLVenda)) = 'S');
UPDATE {s}.PARHIS SET RetencaoCSLLVendaHistorico = RetencaoCSLLVenda
WHERE length(trim(coalesce(RetencaoCSLLVenda, ''))) > 1;
ALTER TABLE {s}.PARHIS DROP COLUMN RetencaoCSLLVenda;
ALTER TABLE {s}.PARHIS RENAME COLUMN RetencaoCSLLVendaHistorico TO RetencaoCSLLVenda;
)sql";

// Cost centres: codes typed free or under the company's mask, stored without separators.
const char *const kCentrosDeCusto = R"sql(
CREATE TABLE IF NOT EXISTS {s}.LCBA9 (
    CONTACC         VARCHAR(20)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    A09_DESCST      VARCHAR(60)  COLLATE PTBR_CI_AI,
    CODCONT         VARCHAR(30)  COLLATE PTBR_CI_AI,
    Inativo         CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    "Responsável"   INT,
    Bem             INT,
    LocalCC         VARCHAR(3)   COLLATE PTBR_CI_AI
);
)sql";

// The company's bank accounts, with the settings the settlement, discounts, cash flow and the
// bank files read per account.
const char *const kContasCorrentes = R"sql(
CREATE TABLE IF NOT EXISTS {s}.CONTA (
    CODCONTA                   INT NOT NULL PRIMARY KEY,
    NOMEBANCO                  VARCHAR(35) COLLATE PTBR_CI_AI,
    NOMAGENCIA                 VARCHAR(20) COLLATE PTBR_CI_AI,
    NUMBANCO                   VARCHAR(3) COLLATE PTBR_CI_AI,
    NUMAGENCIA                 VARCHAR(6) COLLATE PTBR_CI_AI,
    CONTA                      VARCHAR(12) COLLATE PTBR_CI_AI,
    TIPOCONTA                  VARCHAR(1) COLLATE PTBR_CI_AI,
    PRACA                      VARCHAR(3) COLLATE PTBR_CI_AI,
    DIASLIB                    INT,
    DIAUTIL                    CHAR(1) COLLATE PTBR_CI_AI,
    TELEFONE                   VARCHAR(20) COLLATE PTBR_CI_AI,
    FAX                        VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTATO                    VARCHAR(35) COLLATE PTBR_CI_AI,
    TELEX                      VARCHAR(18) COLLATE PTBR_CI_AI,
    CODCTA                     VARCHAR(100) COLLATE PTBR_CI_AI,
    Inativa                    CHAR(1) COLLATE PTBR_CI_AI,
    FILIAL                     VARCHAR(3) COLLATE PTBR_CI_AI,
    LIMCHQESP                  NUMERIC(15,4),
    LIMCNTGRT                  NUMERIC(15,4),
    NUMCAD                     INT,
    FormaTransferencia         VARCHAR(1) COLLATE PTBR_CI_AI,
    SCP                        INT,
    ContaAporte                VARCHAR(30) COLLATE PTBR_CI_AI,
    Caixa                      INT,
    SALDO_N                    NUMERIC(15,4),
    SALDO_T                    NUMERIC(15,4),
    IdPgtoEscritural           VARCHAR(8) COLLATE PTBR_CI_AI,
    NomePgtoEscritural         VARCHAR(40) COLLATE PTBR_CI_AI,
    CNPJPgtoEscritural         VARCHAR(14) COLLATE PTBR_CI_AI,
    ContaPgtoEscritural        VARCHAR(7) COLLATE PTBR_CI_AI,
    NUMSEQBR                   INT,
    DataInicial                DATETIME,
    PastaIntercambio           VARCHAR(100) COLLATE PTBR_CI_AI,
    ExpressaoArqPagamento      VARCHAR(100) COLLATE PTBR_CI_AI,
    MascaraRetPagamento        VARCHAR(20) COLLATE PTBR_CI_AI,
    ModeloPagamentoInt         IMAGE,
    FormatoRetPagamentoInt     TEXT COLLATE PTBR_CI_AI,
    ErrosRetPagamentoInt       TEXT COLLATE PTBR_CI_AI,
    Identificacao              VARCHAR(20) COLLATE PTBR_CI_AI,
    CodigoCarteira             VARCHAR(1) COLLATE PTBR_CI_AI,
    NumeroCarteira             VARCHAR(3) COLLATE PTBR_CI_AI,
    CodigoRemessa              VARCHAR(2) COLLATE PTBR_CI_AI,
    Instrucao1                 VARCHAR(2) COLLATE PTBR_CI_AI,
    Instrucao2                 VARCHAR(2) COLLATE PTBR_CI_AI,
    EspecieTitulo              VARCHAR(2) COLLATE PTBR_CI_AI,
    CodigoMoeda                VARCHAR(4) COLLATE PTBR_CI_AI,
    TaxaJuros                  NUMERIC(15,4),
    AgenciaCobradora           VARCHAR(5) COLLATE PTBR_CI_AI,
    SeqGeracao                 INT,
    DataUltimoArquivo          DATETIME,
    PastaIntercambioCobranca   VARCHAR(100) COLLATE PTBR_CI_AI,
    "ExpressaoArqCobrança"     VARCHAR(100) COLLATE PTBR_CI_AI,
    "MascaraRetCobrança"       VARCHAR(20) COLLATE PTBR_CI_AI,
    ModeloCobrancaInt          IMAGE,
    "ModeloCobrançaCarne"      IMAGE,
    "FormatoRetCobrançaInt"    TEXT COLLATE PTBR_CI_AI,
    "ErrosRetCobrançaInt"      TEXT COLLATE PTBR_CI_AI,
    CatTaxaFinanceiraDescDup   VARCHAR(20) COLLATE PTBR_CI_AI,
    CatCustoDescDup            VARCHAR(20) COLLATE PTBR_CI_AI,
    CatOutrosDescDup           VARCHAR(20) COLLATE PTBR_CI_AI,
    CatEstornoDesconto         VARCHAR(20) COLLATE PTBR_CI_AI,
    CtbDescDup                 VARCHAR(100) COLLATE PTBR_CI_AI,
    ArquivoCotas               VARCHAR(100) COLLATE PTBR_CI_AI,
    ColunaCota                 INT,
    DiasCredito                INT,
    "Família"                  VARCHAR(35) COLLATE PTBR_CI_AI,
    GrauDeRisco                VARCHAR(15) COLLATE PTBR_CI_AI,
    "Estatística"              CHAR(1) COLLATE PTBR_CI_AI,
    SALDO_COTAS                NUMERIC(15,4)
);
)sql";

// Participation partnerships (SCP) that entries and places may name.
const char *const kSCP = R"sql(
CREATE TABLE IF NOT EXISTS {s}.SCP (
    SCP   INT          NOT NULL PRIMARY KEY,
    Nome  VARCHAR(60)  COLLATE PTBR_CI_AI
);
)sql";

// Financial categories under the company's category mask, codes stored without separators;
// their cost-centre apportionment is either their own list or one of the shared tables.
const char *const kCategorias = R"sql(
CREATE TABLE IF NOT EXISTS {s}.EVENTO (
    CONTAEV     VARCHAR(20)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCEVENTO  VARCHAR(60)  COLLATE PTBR_CI_AI,
    CODCTA      VARCHAR(250) COLLATE PTBR_CI_AI,
    CODCONT     VARCHAR(30)  COLLATE PTBR_CI_AI,
    Inativo     CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    doCaixa     CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    Rateio      VARCHAR(3)   COLLATE PTBR_CI_AI,
    CODEVENTO   INT
);
CREATE TABLE IF NOT EXISTS {s}.RatCCCat (
    ID          INTEGER      PRIMARY KEY AUTOINCREMENT,
    CONTAEV     VARCHAR(20)  COLLATE PTBR_CI_AI,
    CONTACC     VARCHAR(20)  COLLATE PTBR_CI_AI NOT NULL,
    PERCENTUAL  NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}.RatCCCat_CONTAEV ON RatCCCat (CONTAEV);
CREATE TABLE IF NOT EXISTS {s}.Rateio (
    "Código"     VARCHAR(3)   COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(60)  COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.RatPorcentuais (
    ID                  INTEGER      PRIMARY KEY AUTOINCREMENT,
    "Código"            VARCHAR(3)   COLLATE PTBR_CI_AI NOT NULL,
    "Centro de Custos"  VARCHAR(20)  COLLATE PTBR_CI_AI,
    Porcentual          NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}.RatPorcentuais_Codigo ON RatPorcentuais ("Código");
)sql";

// Standard fiscal observations, by their code.
const char *const kObservacoes = R"sql(
CREATE TABLE IF NOT EXISTS {s}.OBSERV (
    CODOBS   VARCHAR(6)   COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCOBS  VARCHAR(250) COLLATE PTBR_CI_AI
);
)sql";

// The branches: identity and address, the electronic fiscal documents, the outgoing e-mail
// account, the fiscal profile, the accounts of the tax and stock entries and the messaging
// instance. The secret columns hold only what CifrarSegredo made. The next NF-e number of a
// series of a branch, apart from the branch's own.
const char *const kFiliais = R"sql(
CREATE TABLE IF NOT EXISTS {s}.FILIAL (
    FILIAL                                      VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCFIL                                     VARCHAR(60) COLLATE PTBR_CI_AI,
    Fantasia                                    VARCHAR(60) COLLATE PTBR_CI_AI,
    ENDERECO                                    VARCHAR(60) COLLATE PTBR_CI_AI,
    NUMERO                                      VARCHAR(10) COLLATE PTBR_CI_AI,
    COMPLEMENT                                  VARCHAR(60) COLLATE PTBR_CI_AI,
    BAIRRO                                      VARCHAR(60) COLLATE PTBR_CI_AI,
    CEP                                         VARCHAR(9) COLLATE PTBR_CI_AI,
    ESTADO                                      VARCHAR(2) COLLATE PTBR_CI_AI,
    CIDADE                                      VARCHAR(60) COLLATE PTBR_CI_AI,
    "País"                                      VARCHAR(60) COLLATE PTBR_CI_AI,
    TELEFONE                                    VARCHAR(20) COLLATE PTBR_CI_AI,
    FAX                                         VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTATO                                     VARCHAR(60) COLLATE PTBR_CI_AI,
    ESTAB                                       VARCHAR(6) COLLATE PTBR_CI_AI,
    INCEST                                      VARCHAR(20) COLLATE PTBR_CI_AI,
    "InscriçãoMunicipal"                        VARCHAR(20) COLLATE PTBR_CI_AI,
    CNAE                                        VARCHAR(10) COLLATE PTBR_CI_AI,
    Suframa                                     VARCHAR(12) COLLATE PTBR_CI_AI,
    Matriz                                      CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    RaizCNPJ                                    VARCHAR(8) COLLATE PTBR_CI_AI,
    ServidorProxy                               VARCHAR(100) COLLATE PTBR_CI_AI,
    PortaProxy                                  INT,
    "UsuárioProxy"                              VARCHAR(60) COLLATE PTBR_CI_AI,
    SenhaProxy                                  VARCHAR(250) COLLATE PTBR_CI_AI,
    NumeroNFE                                   INT,
    SeriePadraoNfe                              INT,
    NumeroNFESCAN                               INT,
    SerieNFESCAN                                INT,
    AmbienteNFe20                               VARCHAR(1) COLLATE PTBR_CI_AI,
    "TipoImpressãoDANFE"                        VARCHAR(1) COLLATE PTBR_CI_AI,
    SetorClienteParaEMail                       VARCHAR(30) COLLATE PTBR_CI_AI,
    "DiretórioNãoAssinadas20"                   VARCHAR(250) COLLATE PTBR_CI_AI,
    "DiretórioAssinadas20"                      VARCHAR(250) COLLATE PTBR_CI_AI,
    "DiretórioAutorizadas20"                    VARCHAR(250) COLLATE PTBR_CI_AI,
    "DiretórioDFe"                              VARCHAR(250) COLLATE PTBR_CI_AI,
    ultNSURecebido                              VARCHAR(15) COLLATE PTBR_CI_AI,
    Contabilista                                INT,
    SeguradoraCTE                               VARCHAR(60) COLLATE PTBR_CI_AI,
    "ApóliceCTE"                                VARCHAR(30) COLLATE PTBR_CI_AI,
    RNTRCCTE                                    VARCHAR(20) COLLATE PTBR_CI_AI,
    NumeroMDFE                                  INT,
    AmbienteMDFe                                VARCHAR(1) COLLATE PTBR_CI_AI,
    "TipoImpressãoDAMDFE"                       VARCHAR(1) COLLATE PTBR_CI_AI,
    "DiretórioNãoAssinadosMDFe"                 VARCHAR(250) COLLATE PTBR_CI_AI,
    "DiretórioAssinadosMDFe"                    VARCHAR(250) COLLATE PTBR_CI_AI,
    "DiretórioAutorizadosMDFe"                  VARCHAR(250) COLLATE PTBR_CI_AI,
    NumeroNFCe                                  INT,
    AmbienteNFCe                                VARCHAR(1) COLLATE PTBR_CI_AI,
    CSC                                         VARCHAR(250) COLLATE PTBR_CI_AI,
    TokenCSC                                    INT,
    SeriePadraoNFCe                             INT,
    "DiretórioNãoAssinadosNFCe"                 VARCHAR(250) COLLATE PTBR_CI_AI,
    "DiretórioAssinadosNFCe"                    VARCHAR(250) COLLATE PTBR_CI_AI,
    "DiretórioAutorizadosNFCe"                  VARCHAR(250) COLLATE PTBR_CI_AI,
    RegimeEspecialTributarioPBH                 VARCHAR(1) COLLATE PTBR_CI_AI,
    IncentivadorCultural                        CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    AmbienteNFSe                                VARCHAR(1) COLLATE PTBR_CI_AI,
    "DiretórioGravaçãoRPS"                      VARCHAR(250) COLLATE PTBR_CI_AI,
    "DiretórioSchemasNFSe"                      VARCHAR(250) COLLATE PTBR_CI_AI,
    regApTribSN                                 VARCHAR(1) COLLATE PTBR_CI_AI,
    regEspTrib                                  VARCHAR(1) COLLATE PTBR_CI_AI,
    ImpressaoDigitalCertificado                 VARCHAR(100) COLLATE PTBR_CI_AI,
    CertificadoDigital                          VARCHAR(250) COLLATE PTBR_CI_AI,
    SenhaCertificado                            VARCHAR(250) COLLATE PTBR_CI_AI,
    NomeParaEmail                               VARCHAR(60) COLLATE PTBR_CI_AI,
    Email                                       VARCHAR(100) COLLATE PTBR_CI_AI,
    SMTPHost                                    VARCHAR(100) COLLATE PTBR_CI_AI,
    SMTPPorta                                   INT,
    UsuarioLogonEmail                           VARCHAR(100) COLLATE PTBR_CI_AI,
    SenhaLogonEmail                             VARCHAR(250) COLLATE PTBR_CI_AI,
    SMTPTLS                                     VARCHAR(10) COLLATE PTBR_CI_AI,
    SMTPSSL                                     CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    Logotipo                                    IMAGE,
    PastaReqsAvanco                             VARCHAR(250) COLLATE PTBR_CI_AI,
    PastaRespAvanco                             VARCHAR(250) COLLATE PTBR_CI_AI,
    LojaAvanco                                  VARCHAR(10) COLLATE PTBR_CI_AI,
    SerieECF                                    VARCHAR(30) COLLATE PTBR_CI_AI,
    CRCCOntabilista                             VARCHAR(20) COLLATE PTBR_CI_AI,
    ModeloSintegraAvanco                        IMAGE,
    EmailImpressora                             VARCHAR(100) COLLATE PTBR_CI_AI,
    OrientacoesDeSeguranca                      TEXT COLLATE PTBR_CI_AI,
    "RealizaçãoObrigatória"                     CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    ValorPrevistoFixo                           CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    PermitirAlterarCatPrevista                  CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    PermitirAlterarCCustoPrevista               CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    OptanteSimplesNacional                      VARCHAR(1) COLLATE PTBR_CI_AI,
    TipoSimplesNacional                         VARCHAR(1) COLLATE PTBR_CI_AI,
    Filialtaf                                   VARCHAR(10) COLLATE PTBR_CI_AI,
    CodigoDominio                               VARCHAR(10) COLLATE PTBR_CI_AI,
    PerfilEFD                                   VARCHAR(1) COLLATE PTBR_CI_AI,
    AtividadeEFD                                VARCHAR(1) COLLATE PTBR_CI_AI,
    "ClasseConsumoÁgua"                         VARCHAR(2) COLLATE PTBR_CI_AI,
    "ClasseConsumoGás"                          VARCHAR(2) COLLATE PTBR_CI_AI,
    ClasseConsumoEnergia                        VARCHAR(2) COLLATE PTBR_CI_AI,
    TipoAssinante                               VARCHAR(1) COLLATE PTBR_CI_AI,
    "TipoLigação"                               VARCHAR(1) COLLATE PTBR_CI_AI,
    "GrupoTensão"                               VARCHAR(2) COLLATE PTBR_CI_AI,
    GerarCIAPEFD                                CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    "ApurarCIAPMêsSaída"                        CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    ApurarCIAPBemComponente                     VARCHAR(1) COLLATE PTBR_CI_AI,
    CLAS_ESTAB_IND                              VARCHAR(2) COLLATE PTBR_CI_AI,
    "ObservaçãoFiscalDébitoSubApuração"         VARCHAR(6) COLLATE PTBR_CI_AI,
    "ObservaçãoFiscalCréditoSubApuração"        VARCHAR(6) COLLATE PTBR_CI_AI,
    "ObservaçãoFiscalEstornoCréditoSubApuração" VARCHAR(6) COLLATE PTBR_CI_AI,
    "BaseCálculoICMSReduzida"                   CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    PedTributDeICMSEmConhDeTransp               CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    SemCreditoIPI                               CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    LimiteSimplesEstourado                      CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    "AlíquotaAplicávelSN"                       NUMERIC(15,4),
    ModeloArquivoFiscal                         IMAGE,
    IND_NAT_PJ                                  VARCHAR(2) COLLATE PTBR_CI_AI,
    IND_ATIV                                    VARCHAR(1) COLLATE PTBR_CI_AI,
    IND_APRO_CRED                               VARCHAR(1) COLLATE PTBR_CI_AI,
    COD_TIPO_CONT                               VARCHAR(1) COLLATE PTBR_CI_AI,
    "CálculoPISCOFINS"                          VARCHAR(1) COLLATE PTBR_CI_AI,
    ForISS                                      INT,
    DiaVencISS                                  INT,
    reinf_ambiente                              VARCHAR(1) COLLATE PTBR_CI_AI,
    reinf_classTrib                             VARCHAR(2) COLLATE PTBR_CI_AI,
    IND_DESONERACAO                             VARCHAR(1) COLLATE PTBR_CI_AI,
    reinf_indEscrituracao                       VARCHAR(1) COLLATE PTBR_CI_AI,
    reinf_Contato                               INT,
    reinf_Responsavel                           INT,
    ContabilizarICMSEntrada                     CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    CODCTA                                      VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoEstoque                            TEXT COLLATE PTBR_CI_AI,
    CODCTAdoICMS                                VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoICMSNaVenda                        TEXT COLLATE PTBR_CI_AI,
    CODCTAdoICMSaRECOLHER                       VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoICMSARecolher                      TEXT COLLATE PTBR_CI_AI,
    CODCTAdoICMSaRECUPERAR                      VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoICMSARecuperar                     TEXT COLLATE PTBR_CI_AI,
    CODCTAdoIPI                                 VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoIPINaVenda                         TEXT COLLATE PTBR_CI_AI,
    CODCTAdoIPIaRECOLHER                        VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoIPIARecolher                       TEXT COLLATE PTBR_CI_AI,
    CODCTAdoIPIaRECUPERAR                       VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoIPIARecuperar                      TEXT COLLATE PTBR_CI_AI,
    CODCTAdoCMV                                 VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoCMV                                TEXT COLLATE PTBR_CI_AI,
    CODCTAdoICMSST                              VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoICMSSubtTribVenda                  TEXT COLLATE PTBR_CI_AI,
    CODCTAdoICMSSTaRECOLHER                     VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoICMSSubtTribRecolher               TEXT COLLATE PTBR_CI_AI,
    CODCTAdoICMSSTaRECUPERAR                    VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoICMSSTARecuperar                   TEXT COLLATE PTBR_CI_AI,
    CODCTASimplesRemessaAtivo                   VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoSimplesRemessaAtivo                TEXT COLLATE PTBR_CI_AI,
    CODCTASimplesRemessaPassivo                 VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoSimplesRemessaPassivo              TEXT COLLATE PTBR_CI_AI,
    CODCTAdoPISnaVENDA                          VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoPISNaVenda                         TEXT COLLATE PTBR_CI_AI,
    CODCTAdoPISaRECOLHER                        VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoPISARecolher                       TEXT COLLATE PTBR_CI_AI,
    CODCTAdoPISaRECUPERAR                       VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoPISARecuperar                      TEXT COLLATE PTBR_CI_AI,
    CODCTAdoCOFINSnaVENDA                       VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoCOFINSNaVenda                      TEXT COLLATE PTBR_CI_AI,
    CODCTAdoCOFINSaRECOLHER                     VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoCOFINSARecolher                    TEXT COLLATE PTBR_CI_AI,
    CODCTAdoCOFINSaRECUPERAR                    VARCHAR(30) COLLATE PTBR_CI_AI,
    HistoricoCOFINSARecuperar                   TEXT COLLATE PTBR_CI_AI,
    EstoqueNegativoLocal                        CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    EstoqueNegativoFilial                       CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    "CódigoARIANP"                              VARCHAR(20) COLLATE PTBR_CI_AI,
    IdMalaDireta                                VARCHAR(100) COLLATE PTBR_CI_AI,
    TokenMalaDireta                             VARCHAR(250) COLLATE PTBR_CI_AI,
    TelefoneMalaDireta                          VARCHAR(20) COLLATE PTBR_CI_AI,
    URLMalaDireta                               VARCHAR(250) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}."NumeraçãoPorSérie" (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    FILIAL          VARCHAR(3)  COLLATE PTBR_CI_AI NOT NULL,
    "Série"         VARCHAR(3)  COLLATE PTBR_CI_AI NOT NULL,
    "PrxNúmeroNFE"  INT
);
)sql";

// Places: internal (a branch's), of third parties (a branch's, held by another company) or
// external (another company's, NUMCAD set, answered for by FilialResponsavel).
const char *const kLocais = R"sql(
CREATE TABLE IF NOT EXISTS {s}.LOCAL (
    LOCAL                   VARCHAR(3)   COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCLOC                 VARCHAR(40)  COLLATE PTBR_CI_AI,
    CONTACC                 VARCHAR(20)  COLLATE PTBR_CI_AI,
    Tipo                    VARCHAR(10)  COLLATE PTBR_CI_AI,
    CentroCustoTrf          VARCHAR(20)  COLLATE PTBR_CI_AI,
    FILIAL                  VARCHAR(3)   COLLATE PTBR_CI_AI,
    Terceiro                CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    ResponsavelTerceiros    INT,
    NUMCAD                  INT,
    FilialResponsavel       VARCHAR(3)   COLLATE PTBR_CI_AI,
    Abastecimento           CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    eOficina                CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    PISCOFINSCumulativo     CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    "Crédito PIS"           CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    ForISS                  INT,
    DiaVencISS              INT,
    SCP                     INT,
    "Instalação1ANP"        VARCHAR(20)  COLLATE PTBR_CI_AI,
    "Instalação2ANP"        VARCHAR(20)  COLLATE PTBR_CI_AI
);
)sql";

// Delivery regions, coded under the company's region mask and stored without separators.
const char *const kRegioes = R"sql(
CREATE TABLE IF NOT EXISTS {s}.REGIAO (
    CODREGIAO   VARCHAR(12)   COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCRICAO   VARCHAR(60)   COLLATE PTBR_CI_AI,
    ROTA        VARCHAR(60)   COLLATE PTBR_CI_AI,
    DESTINO     VARCHAR(60)   COLLATE PTBR_CI_AI,
    PRECOFRETE  NUMERIC(15,2),
    POPULACAO   INT,
    VALOR       NUMERIC(15,2)
);
)sql";

// The small code tables of the training module; Status 'A' active, 'I' inactive.
const char *const kTabelasDeTreinamento = R"sql(
CREATE TABLE IF NOT EXISTS {s}."Atividade" (
    "Código"     VARCHAR(10)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(60)  COLLATE PTBR_CI_AI,
    Status       CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'A'
);
CREATE TABLE IF NOT EXISTS {s}."Especialização" (
    "Código"     VARCHAR(10)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(60)  COLLATE PTBR_CI_AI,
    Status       CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'A'
);
CREATE TABLE IF NOT EXISTS {s}."Responsabilidade" (
    "Código"     VARCHAR(10)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(60)  COLLATE PTBR_CI_AI,
    Status       CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'A'
);
CREATE TABLE IF NOT EXISTS {s}."FaixaFuncionários" (
    "Código"     VARCHAR(10)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(60)  COLLATE PTBR_CI_AI,
    Status       CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'A'
);
CREATE TABLE IF NOT EXISTS {s}."SituaçãoAtual" (
    "Código"     VARCHAR(10)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(60)  COLLATE PTBR_CI_AI,
    Status       CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'A'
);
CREATE TABLE IF NOT EXISTS {s}."FormaParticipação" (
    "Código"     VARCHAR(10)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(60)  COLLATE PTBR_CI_AI,
    Status       CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'A'
);
CREATE TABLE IF NOT EXISTS {s}."Fonte" (
    "Código"     VARCHAR(10)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(60)  COLLATE PTBR_CI_AI,
    Status       CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'A'
);
)sql";

// Training classes, their students and the students' further scholarships; a student's rows
// go with the student, and a class keeps its students.
const char *const kTurmas = R"sql(
CREATE TABLE IF NOT EXISTS {s}.Turma (
    "Código"               VARCHAR(10)   COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"            VARCHAR(60)   COLLATE PTBR_CI_AI,
    "Observação"           TEXT          COLLATE PTBR_CI_AI,
    "Área"                 VARCHAR(10)   COLLATE PTBR_CI_AI,
    Status                 CHAR(1)       COLLATE PTBR_CI_AI DEFAULT 'A',
    PorcentualDoIncentivo  NUMERIC(15,4),
    ValorHoraAula          NUMERIC(15,2),
    FormulaDeCalculo       CHAR(1)       COLLATE PTBR_CI_AI,
    PorcentualSeguro       NUMERIC(15,4),
    ValorDA                NUMERIC(15,2)
);
CREATE TABLE IF NOT EXISTS {s}.AlunosDaTurma (
    Turma                 VARCHAR(10)   COLLATE PTBR_CI_AI NOT NULL REFERENCES Turma ("Código"),
    Aluno                 INT           NOT NULL,
    "Participação"        VARCHAR(10)   COLLATE PTBR_CI_AI,
    ValorDaMatricula      NUMERIC(15,2),
    "Porcentual Aluno"    NUMERIC(15,4),
    CargaHoraria          NUMERIC(15,2),
    "Porcentual Empresa"  NUMERIC(15,4),
    "Primeira Etapa"      VARCHAR(10)   COLLATE PTBR_CI_AI,
    "Segunda Etapa"       VARCHAR(10)   COLLATE PTBR_CI_AI,
    Obs                   TEXT          COLLATE PTBR_CI_AI,
    TipoDeBolsa           VARCHAR(2)    COLLATE PTBR_CI_AI,
    "Organização"         INT,
    "Valor Empresa"       NUMERIC(15,2),
    EmpresaPorcentual     CHAR(1)       COLLATE PTBR_CI_AI DEFAULT 'N',
    "Taxa Paga"           CHAR(1)       COLLATE PTBR_CI_AI DEFAULT 'N',
    DA                    CHAR(1)       COLLATE PTBR_CI_AI DEFAULT 'N',
    Seguro                CHAR(1)       COLLATE PTBR_CI_AI DEFAULT 'N',
    OrgRespMatricula      CHAR(1)       COLLATE PTBR_CI_AI DEFAULT 'N',
    PRIMARY KEY (Turma, Aluno)
);
CREATE TABLE IF NOT EXISTS {s}.OutrasBolsas (
    Id_Tabela          INTEGER       PRIMARY KEY AUTOINCREMENT,
    Aluno              INT           NOT NULL,
    Turma              VARCHAR(10)   COLLATE PTBR_CI_AI NOT NULL,
    TipoDeBolsa        VARCHAR(2)    COLLATE PTBR_CI_AI,
    "Valor Empresa"    NUMERIC(15,2),
    EmpresaPorcentual  CHAR(1)       COLLATE PTBR_CI_AI DEFAULT 'N',
    "Organização"      INT,
    OrgRespMatricula   CHAR(1)       COLLATE PTBR_CI_AI DEFAULT 'N',
    FOREIGN KEY (Turma, Aluno) REFERENCES AlunosDaTurma (Turma, Aluno)
);
)sql";

// The roles of a registration, one row per role with data of its own, keyed by the registration's
// number (the registration itself lives in the general database). The employee's gateway token is
// kept enciphered by the secret routine, hence its width.
const char *const kPapeisDoCadastro = R"sql(
CREATE TABLE IF NOT EXISTS {s}.CLIENTE (
    CLIENTE                    INT NOT NULL PRIMARY KEY,
    SIGLACLI                   VARCHAR(20) COLLATE PTBR_CI_AI,
    Relacionamento             CHAR(1) COLLATE PTBR_CI_AI,
    CLASSIFIC                  CHAR(1) COLLATE PTBR_CI_AI,
    Vendedor                   INT,
    RAMO                       VARCHAR(40) COLLATE PTBR_CI_AI,
    DESCONTO                   NUMERIC(15,4),
    COMISSAO                   NUMERIC(15,4),
    "Convênio"                 INT,
    Suspenso                   CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    "Contabilizar Provisão"    CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    CODCTA                     VARCHAR(250) COLLATE PTBR_CI_AI,
    CODCTAAdiantamento         VARCHAR(250) COLLATE PTBR_CI_AI,
    HistoricoMontado           CHAR(1) COLLATE PTBR_CI_AI,
    Transportadora             INT,
    "Código da Operação"       VARCHAR(3) COLLATE PTBR_CI_AI,
    "Código Fiscal"            VARCHAR(10) COLLATE PTBR_CI_AI,
    ANOTACOES                  TEXT COLLATE PTBR_CI_AI,
    "ObservaçãoPadrão"         TEXT COLLATE PTBR_CI_AI,
    CODREGIAO                  VARCHAR(12) COLLATE PTBR_CI_AI,
    ENDENT                     VARCHAR(60) COLLATE PTBR_CI_AI,
    NUMENT                     VARCHAR(10) COLLATE PTBR_CI_AI,
    COMPENT                    VARCHAR(60) COLLATE PTBR_CI_AI,
    BAIRROENT                  VARCHAR(40) COLLATE PTBR_CI_AI,
    CIDADEENT                  VARCHAR(60) COLLATE PTBR_CI_AI,
    ESTADOENT                  CHAR(2) COLLATE PTBR_CI_AI,
    CEPENT                     VARCHAR(8) COLLATE PTBR_CI_AI,
    FONEENT                    VARCHAR(20) COLLATE PTBR_CI_AI,
    ONIBUSENT                  VARCHAR(40) COLLATE PTBR_CI_AI,
    RESPONSAVEL                INT,
    PorcAbatCredito            NUMERIC(15,4),
    LIMCREDIT                  NUMERIC(15,2),
    "ExceçãoClientesEmAtraso"  CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    FORMREC                    CHAR(1) COLLATE PTBR_CI_AI,
    DIACOB                     INT,
    DOCCOB                     VARCHAR(3) COLLATE PTBR_CI_AI,
    ENDCOB                     VARCHAR(60) COLLATE PTBR_CI_AI,
    NUMCOB                     VARCHAR(10) COLLATE PTBR_CI_AI,
    COMPCOB                    VARCHAR(60) COLLATE PTBR_CI_AI,
    BAIRROCOB                  VARCHAR(40) COLLATE PTBR_CI_AI,
    CIDADECOB                  VARCHAR(60) COLLATE PTBR_CI_AI,
    ESTADOCOB                  CHAR(2) COLLATE PTBR_CI_AI,
    CEPCOB                     VARCHAR(8) COLLATE PTBR_CI_AI,
    FONECOB                    VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTATOCOB                 VARCHAR(40) COLLATE PTBR_CI_AI,
    EMAILCOB                   VARCHAR(100) COLLATE PTBR_CI_AI,
    DIASATRASO                 INT,
    CONTICMS                   CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    APLICACAO                  CHAR(1) COLLATE PTBR_CI_AI,
    ContribuinteIPI            CHAR(1) COLLATE PTBR_CI_AI,
    CSTIPI                     CHAR(2) COLLATE PTBR_CI_AI,
    "ObsNãoContribuinteIPI"    VARCHAR(6) COLLATE PTBR_CI_AI,
    RetemPISCOFINS             CHAR(1) COLLATE PTBR_CI_AI,
    CSTPISCOFINS               CHAR(2) COLLATE PTBR_CI_AI,
    InformaGTINNFe             CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S',
    RetemISS                   CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    RetentorCSLL_COFINS_PIS    CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    RetentorPIS                CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    RetentorCOFINS             CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    RetentorCSLL               CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    DescontoContratual         NUMERIC(15,4),
    "Instalação2ANP"           VARCHAR(10) COLLATE PTBR_CI_AI,
    "OperaçãoANP"              VARCHAR(10) COLLATE PTBR_CI_AI,
    "CódigoANPMunicípio"       VARCHAR(10) COLLATE PTBR_CI_AI,
    "CódigoANPAtividadeEcon"   VARCHAR(10) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.FORNEC (
    FORNECEDOR                   INT NOT NULL PRIMARY KEY,
    SIGLAFOR                     VARCHAR(20) COLLATE PTBR_CI_AI,
    SegmentodeMercado            VARCHAR(40) COLLATE PTBR_CI_AI,
    Porte                        CHAR(1) COLLATE PTBR_CI_AI,
    "Contabilizar Provisão"      CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    CODCTA                       VARCHAR(250) COLLATE PTBR_CI_AI,
    CODCTAAdiantamento           VARCHAR(250) COLLATE PTBR_CI_AI,
    HistoricoMontado             CHAR(1) COLLATE PTBR_CI_AI,
    NaoPrecisaOSNasContratacoes  CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    CODBANCO                     VARCHAR(3) COLLATE PTBR_CI_AI,
    NUMAGENCIA                   VARCHAR(10) COLLATE PTBR_CI_AI,
    NOMAGENCIA                   VARCHAR(40) COLLATE PTBR_CI_AI,
    ENDAGENCIA                   VARCHAR(60) COLLATE PTBR_CI_AI,
    CONTABANCO                   VARCHAR(20) COLLATE PTBR_CI_AI,
    TIPOCONTA                    CHAR(1) COLLATE PTBR_CI_AI,
    CAMCOMP                      VARCHAR(3) COLLATE PTBR_CI_AI,
    FormaPagamento               CHAR(1) COLLATE PTBR_CI_AI,
    OperacaoPadrao               VARCHAR(3) COLLATE PTBR_CI_AI,
    DescontoPadrao               NUMERIC(15,4),
    TipoChavePIX                 CHAR(2) COLLATE PTBR_CI_AI,
    ChavePIX                     VARCHAR(255) COLLATE PTBR_CI_AI,
    "Crédito PIS"                CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S',
    RetemPIS                     CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    RetemCOFINS                  CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    RetemCSLL                    CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    "CódigoRetençãoIRRF"         VARCHAR(6) COLLATE PTBR_CI_AI,
    "CódigoRetençãoPIS"          VARCHAR(6) COLLATE PTBR_CI_AI,
    "CódigoRetençãoCOFINS"       VARCHAR(6) COLLATE PTBR_CI_AI,
    "CódigoRetençãoCSLL"         VARCHAR(6) COLLATE PTBR_CI_AI,
    "CódigoRetençãoTF"           VARCHAR(6) COLLATE PTBR_CI_AI,
    OptanteSimplesNacional       CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    ContribuinteIPI              CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    CONTICMS                     CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    eProdutorRural               CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    NotaEmitidaPelaPBH           CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    ETerceiro                    CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    OptanteCPRB                  CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    QualifISO9001                CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    "QualifNormaTécnica"         CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    "QualifVisitaTécnica"        CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    QualifTesteAmostra           CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    "QualifIndicação"            CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    "QualifServiçoExecutado"     CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    "QualifDesempenhoHistórico"  CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    QualifExclusividadeMercado   CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    "QualifObservação"           TEXT COLLATE PTBR_CI_AI,
    "ValorVendaServiço"          NUMERIC(15,2),
    AdicionalValorContratado     NUMERIC(15,4),
    Cliente                      INT,
    "Instalação2ANP"             VARCHAR(10) COLLATE PTBR_CI_AI,
    "OperaçãoANP"                VARCHAR(10) COLLATE PTBR_CI_AI,
    "CódigoANPMunicípio"         VARCHAR(10) COLLATE PTBR_CI_AI,
    "CódigoANPAtividadeEcon"     VARCHAR(10) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}."Autônomo" (
    numcad                            INT NOT NULL PRIMARY KEY,
    Natureza                          VARCHAR(10) COLLATE PTBR_CI_AI,
    Dependentes                       INT,
    INSS                              VARCHAR(20) COLLATE PTBR_CI_AI,
    ISSQN                             VARCHAR(20) COLLATE PTBR_CI_AI,
    "AlíquotaINSSRPADiferenciada"     NUMERIC(15,4),
    "HabilitaçãoProfissionalLiberal"  VARCHAR(60) COLLATE PTBR_CI_AI,
    "OutraHabilitação"                VARCHAR(60) COLLATE PTBR_CI_AI,
    ABD                               VARCHAR(20) COLLATE PTBR_CI_AI,
    AMIDE                             VARCHAR(20) COLLATE PTBR_CI_AI,
    CREA                              VARCHAR(20) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.aluno (
    aluno                  INT NOT NULL PRIMARY KEY,
    "Matrícula"            VARCHAR(20) COLLATE PTBR_CI_AI,
    Naturalidade           VARCHAR(40) COLLATE PTBR_CI_AI,
    "Naturalidade Cidade"  VARCHAR(60) COLLATE PTBR_CI_AI,
    "Estado Civil"         CHAR(2) COLLATE PTBR_CI_AI,
    Logradouro             VARCHAR(60) COLLATE PTBR_CI_AI,
    Bairro                 VARCHAR(40) COLLATE PTBR_CI_AI,
    Cidade                 VARCHAR(60) COLLATE PTBR_CI_AI,
    Estado                 CHAR(2) COLLATE PTBR_CI_AI,
    CEP                    VARCHAR(8) COLLATE PTBR_CI_AI,
    Celular                VARCHAR(20) COLLATE PTBR_CI_AI,
    "Telefone Comercial"   VARCHAR(20) COLLATE PTBR_CI_AI,
    Residencial            VARCHAR(20) COLLATE PTBR_CI_AI,
    "e-mail"               VARCHAR(100) COLLATE PTBR_CI_AI,
    Pai                    VARCHAR(60) COLLATE PTBR_CI_AI,
    "Profissão Pai"        VARCHAR(40) COLLATE PTBR_CI_AI,
    "Instrução Pai"        CHAR(1) COLLATE PTBR_CI_AI,
    "Mãe"                  VARCHAR(60) COLLATE PTBR_CI_AI,
    "Profissão Mãe"        VARCHAR(40) COLLATE PTBR_CI_AI,
    "Instrução Mãe"        CHAR(1) COLLATE PTBR_CI_AI,
    Empresa                VARCHAR(60) COLLATE PTBR_CI_AI,
    Natureza               VARCHAR(40) COLLATE PTBR_CI_AI,
    "Meses Serviço"        INT,
    FuncSobResp            INT,
    Cargo                  VARCHAR(40) COLLATE PTBR_CI_AI,
    "Vínculo"              VARCHAR(10) COLLATE PTBR_CI_AI,
    Atividade              VARCHAR(10) COLLATE PTBR_CI_AI,
    FuncOrg                VARCHAR(10) COLLATE PTBR_CI_AI,
    FuncSobRespDireta      VARCHAR(10) COLLATE PTBR_CI_AI,
    "Observações"          TEXT COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.VENDEDOR (
    numcad         INT NOT NULL PRIMARY KEY,
    CARGO          VARCHAR(40) COLLATE PTBR_CI_AI,
    DATA_ENT       DATETIME,
    DATA_SAI       DATETIME,
    ATIVO          CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S',
    EMPRESA        INT,
    COMISSAO       NUMERIC(15,4),
    Meta           NUMERIC(15,2),
    TELEMARKETING  INT,
    VendedorPUD    INT,
    FAIXA          VARCHAR(10) COLLATE PTBR_CI_AI,
    NomeLoja       VARCHAR(60) COLLATE PTBR_CI_AI,
    EnderecoLoja   VARCHAR(60) COLLATE PTBR_CI_AI,
    BairroLoja     VARCHAR(40) COLLATE PTBR_CI_AI,
    TelefoneLoja   VARCHAR(20) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.Motorista (
    motorista              INT NOT NULL PRIMARY KEY,
    Naturalidade           VARCHAR(40) COLLATE PTBR_CI_AI,
    NomePai                VARCHAR(60) COLLATE PTBR_CI_AI,
    "NomeMãe"              VARCHAR(60) COLLATE PTBR_CI_AI,
    CNH                    VARCHAR(20) COLLATE PTBR_CI_AI,
    "EmissãoCNH"           DATETIME,
    ValidadeCNH            DATETIME,
    CategoriaCNH           CHAR(2) COLLATE PTBR_CI_AI,
    "EstadoEmissãoCNH"     CHAR(2) COLLATE PTBR_CI_AI,
    "CidadeEmissãoCNH"     VARCHAR(60) COLLATE PTBR_CI_AI,
    "EmissãoRG"            DATETIME,
    "LocalEmissãoRG"       VARCHAR(60) COLLATE PTBR_CI_AI,
    "Referência1"          VARCHAR(60) COLLATE PTBR_CI_AI,
    "TelefoneReferência1"  VARCHAR(20) COLLATE PTBR_CI_AI,
    "Referência2"          VARCHAR(60) COLLATE PTBR_CI_AI,
    "TelefoneReferência2"  VARCHAR(20) COLLATE PTBR_CI_AI,
    "Referência3"          VARCHAR(60) COLLATE PTBR_CI_AI,
    "TelefoneReferência3"  VARCHAR(20) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.TRANSPORTADORA (
    Transportadora            INT NOT NULL PRIMARY KEY,
    Placa                     VARCHAR(8) COLLATE PTBR_CI_AI,
    RNTRC                     VARCHAR(8) COLLATE PTBR_CI_AI,
    tpProp                    CHAR(1) COLLATE PTBR_CI_AI,
    tpTranspMDFe              CHAR(1) COLLATE PTBR_CI_AI,
    "CódigoANPMunicípio"      VARCHAR(10) COLLATE PTBR_CI_AI,
    "CódigoANPAtividadeEcon"  VARCHAR(10) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}."Funcionário" (
    NUMFUN           INT NOT NULL PRIMARY KEY,
    "Admissão"       DATETIME,
    "Demissão"       DATETIME,
    "Função"         VARCHAR(40) COLLATE PTBR_CI_AI,
    ValorDaVisita    NUMERIC(15,2),
    filial           VARCHAR(3) COLLATE PTBR_CI_AI,
    IdMalaDireta     VARCHAR(100) COLLATE PTBR_CI_AI,
    TokenMalaDireta  VARCHAR(250) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.designer (
    Designer   INT NOT NULL PRIMARY KEY,
    Royalties  NUMERIC(15,4)
);
)sql";

// Contacts of registrations, and the product groups of clients (discounts) and suppliers (supply
// lines); the group rows go with their client or supplier.
const char *const kContatosEGrupos = R"sql(
CREATE TABLE IF NOT EXISTS {s}.CONTATOS (
    IdContato      INTEGER PRIMARY KEY AUTOINCREMENT,
    Numcad         INT NOT NULL,
    Nome           VARCHAR(60) COLLATE PTBR_CI_AI,
    Setor          VARCHAR(40) COLLATE PTBR_CI_AI,
    Cargo          VARCHAR(40) COLLATE PTBR_CI_AI,
    "Localização"  VARCHAR(40) COLLATE PTBR_CI_AI,
    Email          VARCHAR(100) COLLATE PTBR_CI_AI,
    Telefone       VARCHAR(20) COLLATE PTBR_CI_AI,
    Fax            VARCHAR(20) COLLATE PTBR_CI_AI,
    Celular        VARCHAR(20) COLLATE PTBR_CI_AI,
    Logradouro     VARCHAR(60) COLLATE PTBR_CI_AI,
    Numero         VARCHAR(10) COLLATE PTBR_CI_AI,
    Complemento    VARCHAR(60) COLLATE PTBR_CI_AI,
    Bairro         VARCHAR(40) COLLATE PTBR_CI_AI,
    Cidade         VARCHAR(60) COLLATE PTBR_CI_AI,
    Estado         CHAR(2) COLLATE PTBR_CI_AI,
    CEP            VARCHAR(8) COLLATE PTBR_CI_AI,
    "País"         VARCHAR(60) COLLATE PTBR_CI_AI,
    Datnasc        DATETIME
);
CREATE INDEX IF NOT EXISTS {s}.CONTATOS_Numcad ON CONTATOS (Numcad);
CREATE TABLE IF NOT EXISTS {s}.grupcli (
    cliente   INT NOT NULL REFERENCES CLIENTE (CLIENTE) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    TIPREF    VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL,
    DESCONTO  NUMERIC(15,4),
    PRIMARY KEY (cliente, TIPREF)
);
CREATE TABLE IF NOT EXISTS {s}.grupfor (
    fornecedor  INT NOT NULL REFERENCES FORNEC (FORNECEDOR) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    TIPREF      VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL,
    PRIMARY KEY (fornecedor, TIPREF)
);
)sql";

// A student's sources of knowledge of the course, schooling, job functions and professional
// situations, which go with the student, and the code table of the kinds of bond with the
// organisation.
const char *const kDetalhesDoAluno = R"sql(
CREATE TABLE IF NOT EXISTS {s}.fontesdeConhecimento (
    Aluno     INT NOT NULL REFERENCES aluno (aluno) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Código"  VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL,
    Obs       TEXT COLLATE PTBR_CI_AI,
    PRIMARY KEY (Aluno, "Código")
);
CREATE TABLE IF NOT EXISTS {s}."FormaçãoAcadêmica" (
    "IdFormação"   INTEGER PRIMARY KEY AUTOINCREMENT,
    aluno          INT NOT NULL REFERENCES aluno (aluno) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    Tipo           CHAR(2) COLLATE PTBR_CI_AI,
    Curso          VARCHAR(60) COLLATE PTBR_CI_AI,
    "Instituição"  VARCHAR(60) COLLATE PTBR_CI_AI,
    "Conclusão"    VARCHAR(10) COLLATE PTBR_CI_AI,
    "Duração"      VARCHAR(20) COLLATE PTBR_CI_AI,
    "Nível"        VARCHAR(20) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."FormaçãoAcadêmica_aluno" ON "FormaçãoAcadêmica" (aluno);
CREATE TABLE IF NOT EXISTS {s}."Funções" (
    "IdFunção"  INTEGER PRIMARY KEY AUTOINCREMENT,
    Aluno       INT NOT NULL REFERENCES aluno (aluno) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Função"    VARCHAR(60) COLLATE PTBR_CI_AI,
    Obs         TEXT COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."Funções_Aluno" ON "Funções" (Aluno);
CREATE TABLE IF NOT EXISTS {s}."SituaçãoDoAluno" (
    Aluno     INT NOT NULL REFERENCES aluno (aluno) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Código"  VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL,
    PRIMARY KEY (Aluno, "Código")
);
CREATE TABLE IF NOT EXISTS {s}."Vínculo" (
    "Código"     VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(60) COLLATE PTBR_CI_AI,
    Status       CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'A'
);
)sql";

// Sales orders with their items, and the colours an item may name; an order's items go with it.
const char *const kPedidosDeVenda = R"sql(
CREATE TABLE IF NOT EXISTS {s}.COR (
    "Código"     VARCHAR(4)  COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(50) COLLATE PTBR_CI_AI,
    Linha        VARCHAR(10) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.PEDVENDA (
    NUMPED                     INT NOT NULL PRIMARY KEY,
    Tipo                       VARCHAR(30)  COLLATE PTBR_CI_AI DEFAULT 'Comum',
    CLIENTE                    INT,
    DATAEMI                    DATETIME,
    OPERACAO                   VARCHAR(3)   COLLATE PTBR_CI_AI,
    LOCAL                      VARCHAR(3)   COLLATE PTBR_CI_AI,
    PEDCLI                     VARCHAR(10)  COLLATE PTBR_CI_AI,
    ENTREGA                    DATETIME,
    BASEVENC                   CHAR(1)      COLLATE PTBR_CI_AI DEFAULT '1',
    TOTITENS                   MONEY,
    FRETE                      MONEY,
    SEGURO                     MONEY,
    DESPESAS                   MONEY,
    DESCONTO                   MONEY,
    ICMSSTINC                  NUMERIC(15,4),
    IPIDESPINC                 NUMERIC(15,4),
    ICMSSTDespesasInclusas     NUMERIC(15,4),
    VALORLCTO                  MONEY,
    VALOR                      MONEY,
    DATAVENC                   DATETIME,
    SITPGTO                    CHAR(1)      COLLATE PTBR_CI_AI,
    CODFIS                     VARCHAR(4)   COLLATE PTBR_CI_AI,
    "Responsável"              INT,
    OBSERVACAO                 VARCHAR(100) COLLATE PTBR_CI_AI,
    "Observações"              TEXT         COLLATE PTBR_CI_AI,
    Transportadora             INT,
    VIATRANSP                  VARCHAR(15)  COLLATE PTBR_CI_AI,
    ESPECIE                    VARCHAR(20)  COLLATE PTBR_CI_AI,
    TipoFrete                  CHAR(1)      COLLATE PTBR_CI_AI,
    RESPFRETE                  CHAR(1)      COLLATE PTBR_CI_AI,
    MARCA                      VARCHAR(10)  COLLATE PTBR_CI_AI,
    NUMEROVOLUME               VARCHAR(10)  COLLATE PTBR_CI_AI,
    QTDETRP                    INT,
    PESOLIQ                    NUMERIC(15,4),
    PESOBRT                    NUMERIC(15,4),
    ENDENT                     VARCHAR(45)  COLLATE PTBR_CI_AI,
    NUMENT                     VARCHAR(6)   COLLATE PTBR_CI_AI,
    COMPENT                    VARCHAR(22)  COLLATE PTBR_CI_AI,
    BAIRROENT                  VARCHAR(30)  COLLATE PTBR_CI_AI,
    CIDADEENT                  VARCHAR(30)  COLLATE PTBR_CI_AI,
    ESTADOENT                  CHAR(2)      COLLATE PTBR_CI_AI,
    CEPENT                     VARCHAR(8)   COLLATE PTBR_CI_AI,
    FONEENT                    VARCHAR(20)  COLLATE PTBR_CI_AI,
    "Região"                   VARCHAR(6)   COLLATE PTBR_CI_AI,
    "Clichê"                   CHAR(1)      COLLATE PTBR_CI_AI,
    Adesivo                    CHAR(1)      COLLATE PTBR_CI_AI,
    Grupo                      CHAR(1)      COLLATE PTBR_CI_AI,
    SITPED                     CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'A',
    "Data baixa"               DATETIME,
    SITIMP                     CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'I',
    SitAprovado                CHAR(1)      COLLATE PTBR_CI_AI,
    TipoAtendimento            CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'A',
    VencimentoFixo             CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    GerarRemessa               CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    Liberado                   CHAR(1)      COLLATE PTBR_CI_AI,
    OperadorSolicitante        VARCHAR(30)  COLLATE PTBR_CI_AI,
    OperadorSolicitanteVenda   VARCHAR(30)  COLLATE PTBR_CI_AI,
    OperadorLiberador          VARCHAR(30)  COLLATE PTBR_CI_AI,
    OperadorLiberadorVenda     VARCHAR(30)  COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.PEDVENDA_CLIENTE ON PEDVENDA (CLIENTE);
CREATE TABLE IF NOT EXISTS {s}.PEDVENDAIT (
    Id_item                  INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMPED                   INT NOT NULL REFERENCES PEDVENDA (NUMPED) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    NUMREF                   INT,
    QTDE                     NUMERIC(15,4),
    ENTREGA                  DATETIME,
    ValorBruto               NUMERIC(15,4),
    Desconto                 NUMERIC(15,4),
    VALORVENDA               NUMERIC(15,4),
    DescontoItem             NUMERIC(15,4),
    IPI                      NUMERIC(15,4),
    ValorST                  NUMERIC(15,4),
    Frete                    NUMERIC(15,4),
    VALORCUSTO               NUMERIC(15,4),
    PERCCOM                  NUMERIC(15,4),
    CODICMS                  VARCHAR(2)   COLLATE PTBR_CI_AI,
    CSOSN                    VARCHAR(3)   COLLATE PTBR_CI_AI,
    MVA                      NUMERIC(15,4),
    ALIQICMS                 NUMERIC(15,4),
    REDICMS                  NUMERIC(15,4),
    ICMS                     NUMERIC(15,4),
    BaseICMS                 NUMERIC(15,4),
    BaseICMSST               NUMERIC(15,4),
    AliquotaCargaTributaria  NUMERIC(15,4),
    COR                      VARCHAR(4)   COLLATE PTBR_CI_AI,
    NUMESP                   INT,
    ProdutoAuxiliar          INT,
    COMPLEMENT               VARCHAR(60)  COLLATE PTBR_CI_AI,
    "Observações"            TEXT         COLLATE PTBR_CI_AI,
    Leiaute                  IMAGE,
    NUMORC                   INT,
    id_Orcamentoit           INT,
    ComponenteDE             INT,
    ACESSORIO                CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N'
);
CREATE INDEX IF NOT EXISTS {s}.PEDVENDAIT_NUMPED ON PEDVENDAIT (NUMPED);
)sql";


// What a sales order keeps besides its items: the instalments after the first, the category and
// cost-centre splits, the sellers and the user fields; the formulas that make a production
// item's components, with the variables of a product group they read.
const char *const kDetalhesDosPedidosDeVenda = R"sql(
CREATE TABLE IF NOT EXISTS {s}.PEDVENDAVC (
    Id_vc      INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMPED     INT NOT NULL REFERENCES PEDVENDA (NUMPED) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    DATAVENC   DATETIME,
    VALOR      NUMERIC(15,2),
    CODDOC     VARCHAR(3)   COLLATE PTBR_CI_AI,
    NUMDOC     NUMERIC(15,0),
    SERDOC     VARCHAR(2)   COLLATE PTBR_CI_AI,
    HISTORICO  VARCHAR(100) COLLATE PTBR_CI_AI,
    banco      VARCHAR(30)  COLLATE PTBR_CI_AI,
    Sitpgto    CHAR(1)      COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.PEDVENDAVC_NUMPED ON PEDVENDAVC (NUMPED);
CREATE TABLE IF NOT EXISTS {s}.PEDVENDAEV (
    id_ev    INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMPED   INT NOT NULL REFERENCES PEDVENDA (NUMPED) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    CONTAEV  VARCHAR(20) COLLATE PTBR_CI_AI,
    VALOR    NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.PEDVENDAEV_NUMPED ON PEDVENDAEV (NUMPED);
CREATE TABLE IF NOT EXISTS {s}.PEDVENDACC (
    id_cc    INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMPED   INT NOT NULL REFERENCES PEDVENDA (NUMPED) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    CONTACC  VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEV  VARCHAR(20) COLLATE PTBR_CI_AI,
    VALOR    NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.PEDVENDACC_NUMPED ON PEDVENDACC (NUMPED);
CREATE TABLE IF NOT EXISTS {s}.PedVendaVnd (
    Id_item          INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMPED           INT NOT NULL REFERENCES PEDVENDA (NUMPED) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    Vendedor         INT,
    "Participação"   NUMERIC(15,4),
    "Observação"     VARCHAR(100) COLLATE PTBR_CI_AI,
    PedidoExterno    VARCHAR(20)  COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.PedVendaVnd_NUMPED ON PedVendaVnd (NUMPED);
CREATE TABLE IF NOT EXISTS {s}.PedVendaX (
    NUMPEDX  INT NOT NULL PRIMARY KEY REFERENCES PEDVENDA (NUMPED) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED
);
CREATE TABLE IF NOT EXISTS {s}.FORMULA (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMREF        INT NOT NULL,
    CORREF        VARCHAR(4)   COLLATE PTBR_CI_AI,
    Produto       INT,
    Cor           VARCHAR(4)   COLLATE PTBR_CI_AI,
    "Fórmula"     VARCHAR(250) COLLATE PTBR_CI_AI,
    "Acessório"   CHAR(1)      COLLATE PTBR_CI_AI DEFAULT 'N',
    Etapa         VARCHAR(10)  COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.FORMULA_NUMREF ON FORMULA (NUMREF);
CREATE TABLE IF NOT EXISTS {s}.VARIAVEL (
    TIPREF    VARCHAR(20)  COLLATE PTBR_CI_AI NOT NULL,
    VARIAVEL  VARCHAR(30)  COLLATE PTBR_CI_AI NOT NULL,
    FORMCOMP  VARCHAR(250) COLLATE PTBR_CI_AI,
    PRIMARY KEY (TIPREF, VARIAVEL)
);
)sql";

// The lookups of a client's defaults: product groups, sales agreements, the discount tables of
// sellers and the commercial operations (payment terms) of documents.
const char *const kConsultasDoCliente = R"sql(
CREATE TABLE IF NOT EXISTS {s}.TIPREF (
    TIPREF    VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCTIPO  VARCHAR(60) COLLATE PTBR_CI_AI,
    eVenda    CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S'
);
CREATE TABLE IF NOT EXISTS {s}."Convênio" (
    "Número"       INT NOT NULL PRIMARY KEY,
    Nome           VARCHAR(30) COLLATE PTBR_CI_AI,
    "Observações"  VARCHAR(100) COLLATE PTBR_CI_AI,
    Desconto       NUMERIC(15,4)
);
CREATE TABLE IF NOT EXISTS {s}.DESCTABHdr (
    FAIXA        VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.OPERACAO (
    OPERACAO  VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCOPE   VARCHAR(45) COLLATE PTBR_CI_AI,
    USAR      CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S',
    MODOCTRL  CHAR(1) COLLATE PTBR_CI_AI,
    eVenda    CHAR(1) COLLATE PTBR_CI_AI
);
)sql";

// The payable and receivable documents: one layout, a few columns on one side only.
const char *const kDocumentosFinanceiros = R"sql(
CREATE TABLE IF NOT EXISTS {s}.DOCPAG (
    NUMINT                     INTEGER PRIMARY KEY AUTOINCREMENT,
    Tipo                       VARCHAR(30) COLLATE PTBR_CI_AI,
    TIPMOV                     CHAR(1) COLLATE PTBR_CI_AI,
    LOCAL                      VARCHAR(3) COLLATE PTBR_CI_AI,
    FILIAL                     VARCHAR(3) COLLATE PTBR_CI_AI,
    OPERACAO                   VARCHAR(3) COLLATE PTBR_CI_AI,
    CODFIS                     VARCHAR(4) COLLATE PTBR_CI_AI,
    CODDOC                     VARCHAR(3) COLLATE PTBR_CI_AI,
    SERDOC                     VARCHAR(3) COLLATE PTBR_CI_AI,
    NUMDOC                     INT,
    SubSerie                   VARCHAR(3) COLLATE PTBR_CI_AI,
    HISTORICO                  VARCHAR(100) COLLATE PTBR_CI_AI,
    OBSERVACAO                 TEXT COLLATE PTBR_CI_AI,
    FORNECEDOR                 INT,
    Cliente                    INT,
    TRANSPORTE                 INT,
    REDESPACHO                 INT,
    Tomador                    INT,
    Comprador                  INT,
    Autorizador                INT,
    DATAEMI                    DATETIME,
    DATENT                     DATETIME,
    DATAVENC                   DATETIME,
    DATAPGTO                   DATETIME,
    DATASIT                    DATETIME,
    DATACOMP                   DATETIME,
    DATAINC                    DATETIME,
    DT_EXE_SERV                DATETIME,
    "DataPrevisão"             DATETIME,
    DATENTTRF                  DATETIME,
    "Referência"               DATETIME,
    TOTITENS                   NUMERIC(15,2),
    VALORLCTO                  NUMERIC(15,2),
    VALOR                      NUMERIC(15,2),
    VALORPAGO                  NUMERIC(15,2),
    ACRESCIMO                  NUMERIC(15,2),
    DESCONTO                   NUMERIC(15,2),
    OUTROS                     NUMERIC(15,2),
    CONTAEVACR                 VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEVDES                 VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEVOUT                 VARCHAR(20) COLLATE PTBR_CI_AI,
    ACRESCIMOAAutorizar        NUMERIC(15,2),
    DESCONTOAAutorizar         NUMERIC(15,2),
    AutorizadorAcrescimos      VARCHAR(128) COLLATE PTBR_CI_AI,
    VALPREV                    NUMERIC(15,2),
    "ValorPrevisão"            NUMERIC(15,2),
    TOLPREV                    NUMERIC(15,2),
    FRETE                      NUMERIC(15,2),
    SEGURO                     NUMERIC(15,2),
    DESPESAS                   NUMERIC(15,2),
    DESCINC                    NUMERIC(15,2),
    DescontoNaoIncluso         NUMERIC(15,2),
    DESPNAOINC                 NUMERIC(15,2),
    ICMSSTINC                  NUMERIC(15,2),
    IPIDESPINC                 NUMERIC(15,2),
    ICMSDESPNI                 NUMERIC(15,2),
    FCP                        NUMERIC(15,2),
    BaseICMSDespInc            NUMERIC(15,2),
    ICMSDespInc                NUMERIC(15,2),
    BaseICMSSTDespInc          NUMERIC(15,2),
    ICMSSTINCDespInc           NUMERIC(15,2),
    VALMERCTRP                 NUMERIC(15,2),
    VALUNITRP                  NUMERIC(15,4),
    VALHORATRP                 NUMERIC(15,4),
    PEDAGIO                    NUMERIC(15,2),
    FreteUnitario              NUMERIC(15,4),
    FreteTotal                 NUMERIC(15,2),
    SITPGTO                    CHAR(1) COLLATE PTBR_CI_AI,
    SITADT                     CHAR(1) COLLATE PTBR_CI_AI,
    CODCONTA                   VARCHAR(10) COLLATE PTBR_CI_AI,
    FormaDePagamento           VARCHAR(30) COLLATE PTBR_CI_AI,
    MeioPagamentoNFe           VARCHAR(3) COLLATE PTBR_CI_AI,
    CODBARRAS                  VARCHAR(60) COLLATE PTBR_CI_AI,
    CodBarraDigitado           CHAR(1) COLLATE PTBR_CI_AI,
    TipoCodigoDeBarras         CHAR(1) COLLATE PTBR_CI_AI,
    SACAVAL                    VARCHAR(60) COLLATE PTBR_CI_AI,
    ResponsavelQuitacao        VARCHAR(128) COLLATE PTBR_CI_AI,
    FATURA                     INT,
    AFaturar                   CHAR(1) COLLATE PTBR_CI_AI,
    "ValorVendaServiço"        NUMERIC(15,2),
    AdicionalValorContratado   NUMERIC(15,2),
    GerarRemessa               CHAR(1) COLLATE PTBR_CI_AI,
    SITIMP                     CHAR(1) COLLATE PTBR_CI_AI,
    BASECALC                   NUMERIC(15,2),
    ALIQICMS                   NUMERIC(15,4),
    ICM                        NUMERIC(15,2),
    LF_ISENCAO                 NUMERIC(15,2),
    LF_NAOINCI                 NUMERIC(15,2),
    LF_BASEREDUZIDA            NUMERIC(15,2),
    LF_DIFERIM                 NUMERIC(15,2),
    LF_SUSPENS                 NUMERIC(15,2),
    LF_OUTRAS                  NUMERIC(15,2),
    LF_SUBTRIB                 NUMERIC(15,2),
    BASESTRIB                  NUMERIC(15,2),
    ICMSSTRIB                  NUMERIC(15,2),
    INSCSTRIB                  VARCHAR(20) COLLATE PTBR_CI_AI,
    BASEIPI                    NUMERIC(15,2),
    IPI                        NUMERIC(15,2),
    ISENTASIPI                 NUMERIC(15,2),
    OUTRASIPI                  NUMERIC(15,2),
    CODOBSIPI                  VARCHAR(6) COLLATE PTBR_CI_AI,
    CODOBS                     VARCHAR(6) COLLATE PTBR_CI_AI,
    ComplementoCodobs          TEXT COLLATE PTBR_CI_AI,
    CST_ICMS                   VARCHAR(3) COLLATE PTBR_CI_AI,
    ORIGEM_ICMS                CHAR(1) COLLATE PTBR_CI_AI,
    "DiferençaAlíquotaICMS"    CHAR(1) COLLATE PTBR_CI_AI,
    "TemBenefícioFiscal"       CHAR(1) COLLATE PTBR_CI_AI,
    OutOpTemCredICMS           CHAR(1) COLLATE PTBR_CI_AI,
    "Base PIS"                 NUMERIC(15,2),
    BaseCOFINS                 NUMERIC(15,2),
    "AlíquotaPIS"              NUMERIC(15,4),
    "AlíquotaCOFINS"           NUMERIC(15,4),
    PIS                        NUMERIC(15,2),
    COFINS                     NUMERIC(15,2),
    CST_PIS                    VARCHAR(2) COLLATE PTBR_CI_AI,
    CST_COFINS                 VARCHAR(2) COLLATE PTBR_CI_AI,
    PISCOFINSCumulativo        CHAR(1) COLLATE PTBR_CI_AI,
    NAT_BC_CRED                VARCHAR(2) COLLATE PTBR_CI_AI,
    IND_NAT_FRT                CHAR(1) COLLATE PTBR_CI_AI,
    eRegistroF100              CHAR(1) COLLATE PTBR_CI_AI,
    CST_PIS_TRF                VARCHAR(2) COLLATE PTBR_CI_AI,
    CST_COFINS_TRF             VARCHAR(2) COLLATE PTBR_CI_AI,
    CODFISTRF                  VARCHAR(4) COLLATE PTBR_CI_AI,
    IRRF                       NUMERIC(15,2),
    CSLLRetida                 NUMERIC(15,2),
    COFINSRetida               NUMERIC(15,2),
    PISRetido                  NUMERIC(15,2),
    ValorSegSocial             NUMERIC(15,2),
    BaseSegSocial              NUMERIC(15,2),
    BaseSestSenat              NUMERIC(15,2),
    IRRFRecolhido              CHAR(1) COLLATE PTBR_CI_AI,
    TFRecolhido                CHAR(1) COLLATE PTBR_CI_AI,
    "CréditoGerado"            CHAR(1) COLLATE PTBR_CI_AI,
    vBCIBSCBS                  NUMERIC(15,2),
    vCBS                       NUMERIC(15,2),
    vDifCBS                    NUMERIC(15,2),
    vIBSUF                     NUMERIC(15,2),
    vDifUF                     NUMERIC(15,2),
    vIBSMunicipio              NUMERIC(15,2),
    vDifMunicipio              NUMERIC(15,2),
    IndOP                      VARCHAR(10) COLLATE PTBR_CI_AI,
    FinNfe                     CHAR(1) COLLATE PTBR_CI_AI,
    indFinal                   CHAR(1) COLLATE PTBR_CI_AI,
    IndPres                    CHAR(1) COLLATE PTBR_CI_AI,
    "NaturezaOperação"         VARCHAR(60) COLLATE PTBR_CI_AI,
    "EmissãoNotaFiscal"        CHAR(1) COLLATE PTBR_CI_AI,
    ChaveNFE                   VARCHAR(44) COLLATE PTBR_CI_AI,
    ID_DADOSNFE20              INT,
    ID_DADOSNFE                INT,
    QrCodeNFCe                 IMAGE,
    "TP_CT-e"                  CHAR(1) COLLATE PTBR_CI_AI,
    CHV_CTE_REF                VARCHAR(44) COLLATE PTBR_CI_AI,
    CupomVinculado             INT,
    EmissaoCupomVinculado      DATETIME,
    NotaEntradaCliente         INT,
    NumrefNFComplementar       INT,
    ComplementoRetornoDeVenda  CHAR(1) COLLATE PTBR_CI_AI,
    NUMFIN                     INT,
    PLACA                      VARCHAR(8) COLLATE PTBR_CI_AI,
    UFPLACA                    VARCHAR(2) COLLATE PTBR_CI_AI,
    MARCA                      VARCHAR(20) COLLATE PTBR_CI_AI,
    QTDETRP                    NUMERIC(15,4),
    ESPECIE                    VARCHAR(20) COLLATE PTBR_CI_AI,
    NUMERO                     VARCHAR(20) COLLATE PTBR_CI_AI,
    PESOBRT                    NUMERIC(15,4),
    PESOLIQ                    NUMERIC(15,4),
    Lacre                      VARCHAR(60) COLLATE PTBR_CI_AI,
    TicketBalanca              VARCHAR(20) COLLATE PTBR_CI_AI,
    "OperaçãoANP"              VARCHAR(10) COLLATE PTBR_CI_AI,
    "Veículo"                  INT,
    "VeículoAgregado"          INT,
    CodMotorista               INT,
    "Odômetro"                 NUMERIC(15,1),
    LOCCOLETA                  VARCHAR(60) COLLATE PTBR_CI_AI,
    UFColeta                   VARCHAR(2) COLLATE PTBR_CI_AI,
    LOCENTREGA                 VARCHAR(60) COLLATE PTBR_CI_AI,
    UFEntrega                  VARCHAR(2) COLLATE PTBR_CI_AI,
    ROTA                       VARCHAR(12) COLLATE PTBR_CI_AI,
    NATUREZA                   VARCHAR(60) COLLATE PTBR_CI_AI,
    ProdutoPredominanteCTE     VARCHAR(60) COLLATE PTBR_CI_AI,
    UnidadeMedidaCTE           VARCHAR(2) COLLATE PTBR_CI_AI,
    QtdeTotalCTE               NUMERIC(15,4),
    ONUCTE                     VARCHAR(4) COLLATE PTBR_CI_AI,
    NomeAECTE                  VARCHAR(150) COLLATE PTBR_CI_AI,
    ClasseRiscoCTE             VARCHAR(40) COLLATE PTBR_CI_AI,
    PrevisaoChegada            DATETIME,
    CTVinculados               VARCHAR(250) COLLATE PTBR_CI_AI,
    "SET"                      VARCHAR(20) COLLATE PTBR_CI_AI,
    CidadeOrigem               VARCHAR(60) COLLATE PTBR_CI_AI,
    EstadoOrigem               VARCHAR(2) COLLATE PTBR_CI_AI,
    CidadeDestino              VARCHAR(60) COLLATE PTBR_CI_AI,
    EstadoDestino              VARCHAR(2) COLLATE PTBR_CI_AI,
    "CidadeIncidênciaISSQN"    VARCHAR(60) COLLATE PTBR_CI_AI,
    "EstadoIncidênciaISSQN"    VARCHAR(2) COLLATE PTBR_CI_AI,
    "CidadeLocalDaPrestação"   VARCHAR(60) COLLATE PTBR_CI_AI,
    "EstadoLocalDaPrestação"   VARCHAR(2) COLLATE PTBR_CI_AI,
    "PaisLocalDaPrestação"     VARCHAR(60) COLLATE PTBR_CI_AI,
    "SituaçãoResponsabilidade" VARCHAR(2) COLLATE PTBR_CI_AI,
    "MotivoNãoRetenção"        VARCHAR(2) COLLATE PTBR_CI_AI,
    RetemIss                   CHAR(1) COLLATE PTBR_CI_AI,
    CNAE                       VARCHAR(10) COLLATE PTBR_CI_AI,
    "DocumentoImportação"      VARCHAR(20) COLLATE PTBR_CI_AI,
    "TipoDocImportação"        CHAR(1) COLLATE PTBR_CI_AI,
    DataRegistroDI             DATETIME,
    "LocalDesembaraço"         VARCHAR(60) COLLATE PTBR_CI_AI,
    "UFDesembaraço"            VARCHAR(2) COLLATE PTBR_CI_AI,
    "DataDesembaraço"          DATETIME,
    "CódigoExportador"         VARCHAR(60) COLLATE PTBR_CI_AI,
    "ImpostoImportação"        NUMERIC(15,2),
    "BaseImpostoImportação"    NUMERIC(15,2),
    DespesasAduaneiras         NUMERIC(15,2),
    "PISImportação"            NUMERIC(15,2),
    "COFINSImportação"         NUMERIC(15,2),
    "IOFImportação"            NUMERIC(15,2),
    ACRDraw                    VARCHAR(20) COLLATE PTBR_CI_AI,
    tpViaTransp                VARCHAR(2) COLLATE PTBR_CI_AI,
    vAFRMM                     NUMERIC(15,2),
    tpIntermedio               CHAR(1) COLLATE PTBR_CI_AI,
    CNPJNFeImp                 VARCHAR(14) COLLATE PTBR_CI_AI,
    UFTerceiroNfeImp           VARCHAR(2) COLLATE PTBR_CI_AI,
    Obra                       INT,
    Contrato                   VARCHAR(30) COLLATE PTBR_CI_AI,
    "CategorizaçãoDespesas"    INT,
    Processo                   VARCHAR(30) COLLATE PTBR_CI_AI,
    DocEntradaEstornado        INT,
    DocSaidaEstornado          INT,
    "NúmeroGNRE"               VARCHAR(30) COLLATE PTBR_CI_AI,
    Protocolo                  VARCHAR(30) COLLATE PTBR_CI_AI,
    DespesaPag                 INT,
    DespesaRec                 INT,
    NUMLANBCO                  INT,
    qrCodePIX                  TEXT COLLATE PTBR_CI_AI,
    DocumentoRetentorTF        INT,
    NomeArquivoImagemDocumento VARCHAR(250) COLLATE PTBR_CI_AI,
    SITAUTQUI                  CHAR(1) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.DOCPAG_Tipo ON DOCPAG (Tipo);
CREATE INDEX IF NOT EXISTS {s}.DOCPAG_FATURA ON DOCPAG (FATURA);
CREATE INDEX IF NOT EXISTS {s}.DOCPAG_DespesaPag ON DOCPAG (DespesaPag);
CREATE INDEX IF NOT EXISTS {s}.DOCPAG_DespesaRec ON DOCPAG (DespesaRec);
CREATE INDEX IF NOT EXISTS {s}.DOCPAG_DATAEMI ON DOCPAG (DATAEMI);
CREATE INDEX IF NOT EXISTS {s}.DOCPAG_NUMLANBCO ON DOCPAG (NUMLANBCO);
CREATE INDEX IF NOT EXISTS {s}.DOCPAG_FORNECEDOR ON DOCPAG (FORNECEDOR);
CREATE TABLE IF NOT EXISTS {s}.DOCREC (
    NUMINT                          INTEGER PRIMARY KEY AUTOINCREMENT,
    Tipo                            VARCHAR(30) COLLATE PTBR_CI_AI,
    TIPMOV                          CHAR(1) COLLATE PTBR_CI_AI,
    LOCAL                           VARCHAR(3) COLLATE PTBR_CI_AI,
    FILIAL                          VARCHAR(3) COLLATE PTBR_CI_AI,
    OPERACAO                        VARCHAR(3) COLLATE PTBR_CI_AI,
    CODFIS                          VARCHAR(4) COLLATE PTBR_CI_AI,
    CODDOC                          VARCHAR(3) COLLATE PTBR_CI_AI,
    SERDOC                          VARCHAR(3) COLLATE PTBR_CI_AI,
    NUMDOC                          INT,
    SubSerie                        VARCHAR(3) COLLATE PTBR_CI_AI,
    HISTORICO                       VARCHAR(100) COLLATE PTBR_CI_AI,
    OBSERVACAO                      TEXT COLLATE PTBR_CI_AI,
    CLIENTE                         INT,
    DESTINAT                        INT,
    DESTINO                         VARCHAR(3) COLLATE PTBR_CI_AI,
    REMETENTE                       INT,
    CONSIGNAT                       INT,
    TRANSPORTE                      INT,
    REDESPACHO                      INT,
    Preposto                        INT,
    Contratante                     INT,
    DATAEMI                         DATETIME,
    DATSAI                          DATETIME,
    DATAVENC                        DATETIME,
    DATAPGTO                        DATETIME,
    DATASIT                         DATETIME,
    DATACOMP                        DATETIME,
    DATAINC                         DATETIME,
    DT_EXE_SERV                     DATETIME,
    "DataPrevisão"                  DATETIME,
    DATENTTRF                       DATETIME,
    "Referência"                    DATETIME,
    TOTITENS                        NUMERIC(15,2),
    VALORLCTO                       NUMERIC(15,2),
    VALOR                           NUMERIC(15,2),
    VALORPAGO                       NUMERIC(15,2),
    ACRESCIMO                       NUMERIC(15,2),
    DESCONTO                        NUMERIC(15,2),
    OUTROS                          NUMERIC(15,2),
    CONTAEVACR                      VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEVDES                      VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEVOUT                      VARCHAR(20) COLLATE PTBR_CI_AI,
    ACRESCIMOAAutorizar             NUMERIC(15,2),
    DESCONTOAAutorizar              NUMERIC(15,2),
    AutorizadorAcrescimos           VARCHAR(128) COLLATE PTBR_CI_AI,
    VALPREV                         NUMERIC(15,2),
    "ValorPrevisão"                 NUMERIC(15,2),
    TOLPREV                         NUMERIC(15,2),
    FRETE                           NUMERIC(15,2),
    SEGURO                          NUMERIC(15,2),
    DESPESAS                        NUMERIC(15,2),
    DESCINC                         NUMERIC(15,2),
    DescontoNaoIncluso              NUMERIC(15,2),
    DESPNAOINC                      NUMERIC(15,2),
    ICMSSTINC                       NUMERIC(15,2),
    IPIDESPINC                      NUMERIC(15,2),
    FCP                             NUMERIC(15,2),
    BaseICMSDespInc                 NUMERIC(15,2),
    ICMSDespInc                     NUMERIC(15,2),
    BaseICMSSTDespInc               NUMERIC(15,2),
    ICMSSTINCDespInc                NUMERIC(15,2),
    VALMERCTRP                      NUMERIC(15,2),
    VALUNITRP                       NUMERIC(15,4),
    VALHORATRP                      NUMERIC(15,4),
    PEDAGIO                         NUMERIC(15,2),
    FreteUnitario                   NUMERIC(15,4),
    FreteTotal                      NUMERIC(15,2),
    SITPGTO                         CHAR(1) COLLATE PTBR_CI_AI,
    SITADT                          CHAR(1) COLLATE PTBR_CI_AI,
    CODCONTA                        VARCHAR(10) COLLATE PTBR_CI_AI,
    FormaDePagamento                VARCHAR(30) COLLATE PTBR_CI_AI,
    MeioPagamentoNFe                VARCHAR(3) COLLATE PTBR_CI_AI,
    CODBARRAS                       VARCHAR(60) COLLATE PTBR_CI_AI,
    CodBarraDigitado                CHAR(1) COLLATE PTBR_CI_AI,
    TipoCodigoDeBarras              CHAR(1) COLLATE PTBR_CI_AI,
    SACAVAL                         VARCHAR(60) COLLATE PTBR_CI_AI,
    ResponsavelQuitacao             VARCHAR(128) COLLATE PTBR_CI_AI,
    FATURA                          INT,
    AFaturar                        CHAR(1) COLLATE PTBR_CI_AI,
    "ValorVendaServiço"             NUMERIC(15,2),
    AdicionalValorContratado        NUMERIC(15,2),
    GerarRemessa                    CHAR(1) COLLATE PTBR_CI_AI,
    SITIMP                          CHAR(1) COLLATE PTBR_CI_AI,
    BASECALC                        NUMERIC(15,2),
    ALIQICMS                        NUMERIC(15,4),
    ICM                             NUMERIC(15,2),
    LF_ISENCAO                      NUMERIC(15,2),
    LF_NAOINCI                      NUMERIC(15,2),
    LF_BASEREDUZIDA                 NUMERIC(15,2),
    LF_DIFERIM                      NUMERIC(15,2),
    LF_SUSPENS                      NUMERIC(15,2),
    LF_OUTRAS                       NUMERIC(15,2),
    LF_SUBSTRB                      NUMERIC(15,2),
    BASESTRIB                       NUMERIC(15,2),
    ICMSSTRIB                       NUMERIC(15,2),
    INSCSTRIB                       VARCHAR(20) COLLATE PTBR_CI_AI,
    BASEIPI                         NUMERIC(15,2),
    IPI                             NUMERIC(15,2),
    ISENTASIPI                      NUMERIC(15,2),
    OUTRASIPI                       NUMERIC(15,2),
    CODOBSIPI                       VARCHAR(6) COLLATE PTBR_CI_AI,
    CODOBS                          VARCHAR(6) COLLATE PTBR_CI_AI,
    ComplementoCodobs               TEXT COLLATE PTBR_CI_AI,
    CST_ICMS                        VARCHAR(3) COLLATE PTBR_CI_AI,
    ORIGEM_ICMS                     CHAR(1) COLLATE PTBR_CI_AI,
    "BaseCálculoICMSReduzida"       CHAR(1) COLLATE PTBR_CI_AI,
    "Base PIS"                      NUMERIC(15,2),
    BaseCOFINS                      NUMERIC(15,2),
    "AlíquotaPIS"                   NUMERIC(15,4),
    "AlíquotaCOFINS"                NUMERIC(15,4),
    PIS                             NUMERIC(15,2),
    COFINS                          NUMERIC(15,2),
    CST_PIS                         VARCHAR(2) COLLATE PTBR_CI_AI,
    CST_COFINS                      VARCHAR(2) COLLATE PTBR_CI_AI,
    PISCOFINSCumulativo             CHAR(1) COLLATE PTBR_CI_AI,
    eRegistroF100                   CHAR(1) COLLATE PTBR_CI_AI,
    CST_PIS_TRF                     VARCHAR(2) COLLATE PTBR_CI_AI,
    CST_COFINS_TRF                  VARCHAR(2) COLLATE PTBR_CI_AI,
    CODFISTRF                       VARCHAR(4) COLLATE PTBR_CI_AI,
    IRRF                            NUMERIC(15,2),
    CSLLRetida                      NUMERIC(15,2),
    COFINSRetida                    NUMERIC(15,2),
    PISRetido                       NUMERIC(15,2),
    ValorSegSocial                  NUMERIC(15,2),
    BaseSegSocial                   NUMERIC(15,2),
    BaseSestSenat                   NUMERIC(15,2),
    IRRFRecolhido                   CHAR(1) COLLATE PTBR_CI_AI,
    TFRecolhido                     CHAR(1) COLLATE PTBR_CI_AI,
    "CréditoGerado"                 CHAR(1) COLLATE PTBR_CI_AI,
    vBCIBSCBS                       NUMERIC(15,2),
    vCBS                            NUMERIC(15,2),
    vDifCBS                         NUMERIC(15,2),
    vIBSUF                          NUMERIC(15,2),
    vDifUF                          NUMERIC(15,2),
    vIBSMunicipio                   NUMERIC(15,2),
    vDifMunicipio                   NUMERIC(15,2),
    IndOP                           VARCHAR(10) COLLATE PTBR_CI_AI,
    FinNfe                          CHAR(1) COLLATE PTBR_CI_AI,
    indFinal                        CHAR(1) COLLATE PTBR_CI_AI,
    IndPres                         CHAR(1) COLLATE PTBR_CI_AI,
    "NaturezaOperação"              VARCHAR(60) COLLATE PTBR_CI_AI,
    "EmissãoNotaFiscal"             CHAR(1) COLLATE PTBR_CI_AI,
    ChaveNFEEntrada                 VARCHAR(44) COLLATE PTBR_CI_AI,
    ID_DADOSNFE20                   INT,
    ID_DADOSNFE                     INT,
    QrCodeNFCe                      IMAGE,
    RegistroDeEntrada               VARCHAR(20) COLLATE PTBR_CI_AI,
    CupomVinculado                  INT,
    EmissaoCupomVinculado           DATETIME,
    NotaEntradaCliente              INT,
    NumrefNFComplementar            INT,
    ComplementoRetornoDeVenda       CHAR(1) COLLATE PTBR_CI_AI,
    NUMFIN                          INT,
    PLACA                           VARCHAR(8) COLLATE PTBR_CI_AI,
    UFPLACA                         VARCHAR(2) COLLATE PTBR_CI_AI,
    MARCA                           VARCHAR(20) COLLATE PTBR_CI_AI,
    RESPFRETE                       CHAR(1) COLLATE PTBR_CI_AI,
    VIATRANSP                       VARCHAR(2) COLLATE PTBR_CI_AI,
    QTDETRP                         NUMERIC(15,4),
    ESPECIE                         VARCHAR(20) COLLATE PTBR_CI_AI,
    NUMERO                          VARCHAR(20) COLLATE PTBR_CI_AI,
    PESOBRT                         NUMERIC(15,4),
    PESOLIQ                         NUMERIC(15,4),
    Lacre                           VARCHAR(60) COLLATE PTBR_CI_AI,
    TicketBalanca                   VARCHAR(20) COLLATE PTBR_CI_AI,
    PEDCLI                          VARCHAR(15) COLLATE PTBR_CI_AI,
    "Região"                        VARCHAR(12) COLLATE PTBR_CI_AI,
    "OperaçãoANP"                   VARCHAR(10) COLLATE PTBR_CI_AI,
    "Veículo"                       INT,
    "VeículoAgregado"               INT,
    CodMotorista                    INT,
    "Odômetro"                      NUMERIC(15,1),
    LOCCOLETA                       VARCHAR(60) COLLATE PTBR_CI_AI,
    UFColeta                        VARCHAR(2) COLLATE PTBR_CI_AI,
    LOCENTREGA                      VARCHAR(60) COLLATE PTBR_CI_AI,
    UFEntrega                       VARCHAR(2) COLLATE PTBR_CI_AI,
    ROTA                            VARCHAR(12) COLLATE PTBR_CI_AI,
    NATUREZA                        VARCHAR(60) COLLATE PTBR_CI_AI,
    ProdutoPredominanteCTE          VARCHAR(60) COLLATE PTBR_CI_AI,
    UnidadeMedidaCTE                VARCHAR(2) COLLATE PTBR_CI_AI,
    QtdeTotalCTE                    NUMERIC(15,4),
    ONUCTE                          VARCHAR(4) COLLATE PTBR_CI_AI,
    NomeAECTE                       VARCHAR(150) COLLATE PTBR_CI_AI,
    ClasseRiscoCTE                  VARCHAR(40) COLLATE PTBR_CI_AI,
    PrevisaoChegada                 DATETIME,
    CTVinculados                    VARCHAR(250) COLLATE PTBR_CI_AI,
    "SET"                           VARCHAR(20) COLLATE PTBR_CI_AI,
    "CidadeIncidênciaISSQN"         VARCHAR(60) COLLATE PTBR_CI_AI,
    "EstadoIncidênciaISSQN"         VARCHAR(2) COLLATE PTBR_CI_AI,
    "CidadeLocalDaPrestação"        VARCHAR(60) COLLATE PTBR_CI_AI,
    "EstadoLocalDaPrestação"        VARCHAR(2) COLLATE PTBR_CI_AI,
    "PaisLocalDaPrestação"          VARCHAR(60) COLLATE PTBR_CI_AI,
    NatOpeNFSE                      VARCHAR(2) COLLATE PTBR_CI_AI,
    "TipoNegócioDES30"              VARCHAR(2) COLLATE PTBR_CI_AI,
    ExigibilidadeISSQNDES30         VARCHAR(2) COLLATE PTBR_CI_AI,
    "RegimeEspecialTributaçãoDES30" VARCHAR(2) COLLATE PTBR_CI_AI,
    ModeloDES30                     VARCHAR(2) COLLATE PTBR_CI_AI,
    CodigoDaObra                    VARCHAR(20) COLLATE PTBR_CI_AI,
    Art                             VARCHAR(20) COLLATE PTBR_CI_AI,
    "TributaçãoRPS"                 VARCHAR(2) COLLATE PTBR_CI_AI,
    RetemIss                        CHAR(1) COLLATE PTBR_CI_AI,
    CNAE                            VARCHAR(10) COLLATE PTBR_CI_AI,
    "CódigoUnidadeExecutora"        VARCHAR(20) COLLATE PTBR_CI_AI,
    "NúmeroDI"                      VARCHAR(20) COLLATE PTBR_CI_AI,
    NFEntrada                       INT,
    "ICMSSemIsenção"                NUMERIC(15,2),
    "BaseICMSSemIsenção"            NUMERIC(15,2),
    LocalEmbarque                   VARCHAR(60) COLLATE PTBR_CI_AI,
    UFEmbarque                      VARCHAR(2) COLLATE PTBR_CI_AI,
    DeclaracaoExportacao            VARCHAR(20) COLLATE PTBR_CI_AI,
    DataDeclaracao                  DATETIME,
    NaturezaExportacao              CHAR(1) COLLATE PTBR_CI_AI,
    RegistroExportacao              VARCHAR(20) COLLATE PTBR_CI_AI,
    DataRegistro                    DATETIME,
    ConhecimentoEmbarque            VARCHAR(20) COLLATE PTBR_CI_AI,
    DataConhecimento                DATETIME,
    TipoConhecimento                VARCHAR(2) COLLATE PTBR_CI_AI,
    PaisDestino                     VARCHAR(60) COLLATE PTBR_CI_AI,
    DataAverbacao                   DATETIME,
    TipoDocExportacao               CHAR(1) COLLATE PTBR_CI_AI,
    ENDENT                          VARCHAR(60) COLLATE PTBR_CI_AI,
    NUMENT                          VARCHAR(10) COLLATE PTBR_CI_AI,
    COMPENT                         VARCHAR(60) COLLATE PTBR_CI_AI,
    BAIRROENT                       VARCHAR(60) COLLATE PTBR_CI_AI,
    CIDADEENT                       VARCHAR(60) COLLATE PTBR_CI_AI,
    ESTADOENT                       VARCHAR(2) COLLATE PTBR_CI_AI,
    CEPENT                          VARCHAR(8) COLLATE PTBR_CI_AI,
    FONEENT                         VARCHAR(20) COLLATE PTBR_CI_AI,
    Obra                            INT,
    NomeObra                        VARCHAR(100) COLLATE PTBR_CI_AI,
    Contrato                        VARCHAR(30) COLLATE PTBR_CI_AI,
    Processo                        VARCHAR(30) COLLATE PTBR_CI_AI,
    VendaDeServico                  INT,
    DocEntradaEstornado             INT,
    DocSaidaEstornado               INT,
    Turno                           VARCHAR(10) COLLATE PTBR_CI_AI,
    Setor                           VARCHAR(10) COLLATE PTBR_CI_AI,
    Contaminacao                    CHAR(1) COLLATE PTBR_CI_AI,
    NUMLANBCO                       INT,
    SaidaDireta                     CHAR(1) COLLATE PTBR_CI_AI,
    VendaOrigem                     INT,
    TomadorCTE                      CHAR(1) COLLATE PTBR_CI_AI,
    LOCLIMITE                       VARCHAR(60) COLLATE PTBR_CI_AI,
    OrcamentoQXW                    INT
);
CREATE INDEX IF NOT EXISTS {s}.DOCREC_Tipo ON DOCREC (Tipo);
CREATE INDEX IF NOT EXISTS {s}.DOCREC_FATURA ON DOCREC (FATURA);
CREATE INDEX IF NOT EXISTS {s}.DOCREC_DATAEMI ON DOCREC (DATAEMI);
CREATE INDEX IF NOT EXISTS {s}.DOCREC_NUMLANBCO ON DOCREC (NUMLANBCO);
CREATE INDEX IF NOT EXISTS {s}.DOCREC_CLIENTE ON DOCREC (CLIENTE);
)sql";

// What a document owns: items, instalments, classification, fiscal references and the
// lists of some kinds, each row keyed by the document.
const char *const kDetalhesDosDocumentos = R"sql(
CREATE TABLE IF NOT EXISTS {s}.DOCPAGIT (
    ID_ITEM                        INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT                         INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    NUMREF                         INT,
    QTDE                           NUMERIC(15,4),
    VALOR                          NUMERIC(15,4),
    ID_TEMP                        INT,
    Componente                     CHAR(1) COLLATE PTBR_CI_AI,
    PEDIDO                         INT,
    PedVendaIt                     INT,
    DocSaidaEstornadoIT            INT,
    LOCALIT                        VARCHAR(3) COLLATE PTBR_CI_AI,
    CategoriaIT                    VARCHAR(20) COLLATE PTBR_CI_AI,
    CentroCustoIT                  VARCHAR(20) COLLATE PTBR_CI_AI,
    BEM                            INT,
    COR                            VARCHAR(10) COLLATE PTBR_CI_AI,
    CODFIS                         VARCHAR(4) COLLATE PTBR_CI_AI,
    CODICMS                        VARCHAR(2) COLLATE PTBR_CI_AI,
    CSOSN                          VARCHAR(3) COLLATE PTBR_CI_AI,
    "Aplicação"                    CHAR(1) COLLATE PTBR_CI_AI,
    "NaturezaOperaçãoEFD"          INT,
    ALIQICMS                       NUMERIC(15,4),
    REDICMS                        NUMERIC(15,4),
    BASECALC                       NUMERIC(15,2),
    LF_ISENCAO                     NUMERIC(15,2),
    LF_NAOINCI                     NUMERIC(15,2),
    LF_SUSPENS                     NUMERIC(15,2),
    LF_DIFERIM                     NUMERIC(15,2),
    LF_OUTRAS                      NUMERIC(15,2),
    LF_BASEREDUZIDA                NUMERIC(15,2),
    MVA                            NUMERIC(15,4),
    BASESTRIB                      NUMERIC(15,2),
    ICMSSTINC                      NUMERIC(15,4),
    AliquotaDifAliq                NUMERIC(15,4),
    "DiferençaAlíquotaICMS"        CHAR(1) COLLATE PTBR_CI_AI,
    FEM                            NUMERIC(15,4),
    PMPF                           NUMERIC(15,4),
    AliquotaCargaTributaria        NUMERIC(15,4),
    "AlíquotaAplicávelSN"          NUMERIC(15,4),
    FCP                            NUMERIC(15,2),
    IPI                            NUMERIC(15,4),
    CST_IPI                        VARCHAR(2) COLLATE PTBR_CI_AI,
    BASEIPI                        NUMERIC(15,2),
    ISENTASIPI                     NUMERIC(15,2),
    OUTRASIPI                      NUMERIC(15,2),
    CST_PIS                        VARCHAR(2) COLLATE PTBR_CI_AI,
    CST_COFINS                     VARCHAR(2) COLLATE PTBR_CI_AI,
    BasePIS                        NUMERIC(15,2),
    BaseCOFINS                     NUMERIC(15,2),
    "AlíquotaPIS"                  NUMERIC(15,4),
    "AlíquotaCOFINS"               NUMERIC(15,4),
    PIS                            NUMERIC(15,4),
    COFINS                         NUMERIC(15,4),
    ISS                            NUMERIC(15,2),
    IRRF                           NUMERIC(15,2),
    CSLL                           NUMERIC(15,2),
    PISRetido                      NUMERIC(15,2),
    COFINSRetida                   NUMERIC(15,2),
    CSLLRetida                     NUMERIC(15,2),
    ValorSegSocial                 NUMERIC(15,2),
    BaseSegSocial                  NUMERIC(15,2),
    "DeduçõesISS"                  NUMERIC(15,2),
    ValorBrutoSV                   NUMERIC(15,2),
    DescontoSV                     NUMERIC(15,2),
    DescontoItem                   NUMERIC(15,4),
    cClassTrib                     VARCHAR(6) COLLATE PTBR_CI_AI,
    AliquotaCBS                    NUMERIC(15,6),
    "ReduçãoAliquotaCBS"           NUMERIC(15,6),
    ValorCBS                       NUMERIC(15,6),
    "AlíquotaIBS_UF"               NUMERIC(15,6),
    "ReduçãoAliquotaIBS_UF"        NUMERIC(15,6),
    ValorIBS_UF                    NUMERIC(15,6),
    "AlíquotaIBS_Municipio"        NUMERIC(15,6),
    "ReduçãoAliquotaIBS_Municipio" NUMERIC(15,6),
    ValorIBS_Municipio             NUMERIC(15,6),
    vBCIBSCBS                      NUMERIC(15,6),
    pDifCBS                        NUMERIC(15,6),
    vDifCBS                        NUMERIC(15,6),
    pDifIBS_Municipio              NUMERIC(15,6),
    vDifIBS_Municipio              NUMERIC(15,6),
    pDifIBS_UF                     NUMERIC(15,6),
    vDifIBS_UF                     NUMERIC(15,6),
    COMPLEMENT                     VARCHAR(60) COLLATE PTBR_CI_AI,
    Complemento                    TEXT COLLATE PTBR_CI_AI,
    DESPESAS                       NUMERIC(15,4),
    ICMS                           NUMERIC(15,4),
    PedVenda                       INT,
    TF                             NUMERIC(15,2),
    LF_SUBTRIB                     NUMERIC(15,2),
    Obra                           INT,
    Id_ItemPedidoIt                INT,
    IPIDESP                        NUMERIC(15,4),
    ICMSDESP                       NUMERIC(15,4),
    "BaseImpostoImportação"        NUMERIC(15,2),
    "ImpostoImportação"            NUMERIC(15,2),
    "IOFImportação"                NUMERIC(15,2),
    DespesasAduaneiras             NUMERIC(15,2),
    NAT_BC_CRED                    VARCHAR(2) COLLATE PTBR_CI_AI,
    IND_NAT_FRT                    CHAR(1) COLLATE PTBR_CI_AI,
    DespNaoInc                     NUMERIC(15,4),
    TIPMOVIT                       CHAR(1) COLLATE PTBR_CI_AI,
    "Custo médio"                  NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}.DOCPAGIT_NUMINT ON DOCPAGIT (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.DOCPAGVC (
    Id         INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT     INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    DATAVENC   DATETIME,
    VALOR      NUMERIC(15,2),
    SITPGTO    CHAR(1) COLLATE PTBR_CI_AI,
    CODDOC     VARCHAR(3) COLLATE PTBR_CI_AI,
    SERDOC     VARCHAR(3) COLLATE PTBR_CI_AI,
    NUMDOC     NUMERIC(15,0),
    NUMLANBCO  INT,
    Historico  VARCHAR(100) COLLATE PTBR_CI_AI,
    NUMADT     INT,
    ID_Imagem  INT,
    DATAPGTO   DATETIME,
    VALORPAGO  NUMERIC(15,2),
    ACRESCIMO  NUMERIC(15,2),
    DESCONTO   NUMERIC(15,2),
    OUTROS     NUMERIC(15,2),
    CONTAEVACR VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEVDES VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEVOUT VARCHAR(20) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.DOCPAGVC_NUMINT ON DOCPAGVC (NUMINT);
CREATE INDEX IF NOT EXISTS {s}.DOCPAGVC_NUMLANBCO ON DOCPAGVC (NUMLANBCO);
CREATE INDEX IF NOT EXISTS {s}.DOCPAGVC_NUMADT ON DOCPAGVC (NUMADT);
CREATE TABLE IF NOT EXISTS {s}.DOCPAGEV (
    NUMDOC  INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    CONTAEV VARCHAR(20) COLLATE PTBR_CI_AI,
    VALOR   NUMERIC(15,2),
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    VALPREV NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.DOCPAGEV_NUMDOC ON DOCPAGEV (NUMDOC);
CREATE TABLE IF NOT EXISTS {s}.DOCPAGCC (
    NUMDOC       INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    CONTACC      VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEV      VARCHAR(20) COLLATE PTBR_CI_AI,
    VALOR        NUMERIC(15,2),
    id           INTEGER PRIMARY KEY AUTOINCREMENT,
    VALPREV      NUMERIC(15,2),
    NUMPREV      INT,
    Obra         INT,
    Reembolsavel CHAR(1) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.DOCPAGCC_NUMDOC ON DOCPAGCC (NUMDOC);
CREATE TABLE IF NOT EXISTS {s}.docpagba (
    id_ba  INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    Data   DATETIME,
    Valor  NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.docpagba_NUMINT ON docpagba (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.DOCPAGOF (
    NUMINT INT NOT NULL PRIMARY KEY REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    FATURA INT
);
CREATE INDEX IF NOT EXISTS {s}.DOCPAGOF_FATURA ON DOCPAGOF (FATURA);
CREATE TABLE IF NOT EXISTS {s}.ProcessoRefPAG (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT   INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Número" VARCHAR(15) COLLATE PTBR_CI_AI,
    Origem   CHAR(1) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.ProcessoRefPAG_NUMINT ON ProcessoRefPAG (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.DocArrecadRefPAG (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT            INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Número"          VARCHAR(30) COLLATE PTBR_CI_AI,
    Modelo            CHAR(1) COLLATE PTBR_CI_AI,
    UF                VARCHAR(2) COLLATE PTBR_CI_AI,
    "CodAutenticação" VARCHAR(60) COLLATE PTBR_CI_AI,
    "Valor Total"     NUMERIC(15,2),
    Vencimento        DATETIME,
    Pagamento         DATETIME
);
CREATE INDEX IF NOT EXISTS {s}.DocArrecadRefPAG_NUMINT ON DocArrecadRefPAG (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.DocFiscalRefPAG (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT       INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Número"     INT,
    "Série"      VARCHAR(4) COLLATE PTBR_CI_AI,
    "Subsérie"   INT,
    "Operação"   CHAR(1) COLLATE PTBR_CI_AI,
    IndEmitente  CHAR(1) COLLATE PTBR_CI_AI,
    NumEmitente  INT,
    CodDocFiscal VARCHAR(2) COLLATE PTBR_CI_AI,
    "Emissão"    DATETIME,
    CHV_DOCe     VARCHAR(44) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.DocFiscalRefPAG_NUMINT ON DocFiscalRefPAG (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.CupomFiscalRefPAG (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT       INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Número"     INT,
    ECF_FAB      VARCHAR(30) COLLATE PTBR_CI_AI,
    ECF_CX       INT,
    CodDocFiscal VARCHAR(2) COLLATE PTBR_CI_AI,
    "Emissão"    DATETIME
);
CREATE INDEX IF NOT EXISTS {s}.CupomFiscalRefPAG_NUMINT ON CupomFiscalRefPAG (NUMINT);
CREATE TABLE IF NOT EXISTS {s}."ObservaçãoFiscalPAG" (
    ID                      INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT                  INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Observação"            VARCHAR(6) COLLATE PTBR_CI_AI,
    CodAjuste               VARCHAR(10) COLLATE PTBR_CI_AI,
    BaseICMS                NUMERIC(15,2),
    "AlíquotaICMS"          NUMERIC(15,4),
    ValorICMS               NUMERIC(15,2),
    ValorOutros             NUMERIC(15,2),
    ItemNumref              INT,
    "ComplementoObservação" VARCHAR(100) COLLATE PTBR_CI_AI,
    ComplementoAjuste       VARCHAR(50) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ObservaçãoFiscalPAG_NUMINT" ON "ObservaçãoFiscalPAG" (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.ProcessoRefPISCOFINSPAG (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT   INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Número" VARCHAR(15) COLLATE PTBR_CI_AI,
    Origem   CHAR(1) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.ProcessoRefPISCOFINSPAG_NUMINT ON ProcessoRefPISCOFINSPAG (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.CamposLivresPag (
    id     INTEGER PRIMARY KEY AUTOINCREMENT,
    Numint INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    xCampo VARCHAR(60) COLLATE PTBR_CI_AI,
    xValor VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.CamposLivresPag_Numint ON CamposLivresPag (Numint);
CREATE TABLE IF NOT EXISTS {s}.DOCRECIT (
    ID_ITEM                        INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT                         INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    NUMREF                         INT,
    QTDE                           NUMERIC(15,4),
    VALOR                          NUMERIC(15,4),
    ID_TEMP                        INT,
    Componente                     CHAR(1) COLLATE PTBR_CI_AI,
    PEDIDO                         INT,
    PedVendaIt                     INT,
    DocSaidaEstornadoIT            INT,
    LOCALIT                        VARCHAR(3) COLLATE PTBR_CI_AI,
    CategoriaIT                    VARCHAR(20) COLLATE PTBR_CI_AI,
    CentroCustoIT                  VARCHAR(20) COLLATE PTBR_CI_AI,
    BEM                            INT,
    COR                            VARCHAR(10) COLLATE PTBR_CI_AI,
    CODFIS                         VARCHAR(4) COLLATE PTBR_CI_AI,
    CODICMS                        VARCHAR(2) COLLATE PTBR_CI_AI,
    CSOSN                          VARCHAR(3) COLLATE PTBR_CI_AI,
    "Aplicação"                    CHAR(1) COLLATE PTBR_CI_AI,
    "NaturezaOperaçãoEFD"          INT,
    ALIQICMS                       NUMERIC(15,4),
    REDICMS                        NUMERIC(15,4),
    BASECALC                       NUMERIC(15,2),
    LF_ISENCAO                     NUMERIC(15,2),
    LF_NAOINCI                     NUMERIC(15,2),
    LF_SUSPENS                     NUMERIC(15,2),
    LF_DIFERIM                     NUMERIC(15,2),
    LF_OUTRAS                      NUMERIC(15,2),
    LF_BASEREDUZIDA                NUMERIC(15,2),
    MVA                            NUMERIC(15,4),
    BASESTRIB                      NUMERIC(15,2),
    ICMSSTINC                      NUMERIC(15,4),
    AliquotaDifAliq                NUMERIC(15,4),
    "DiferençaAlíquotaICMS"        CHAR(1) COLLATE PTBR_CI_AI,
    FEM                            NUMERIC(15,4),
    PMPF                           NUMERIC(15,4),
    AliquotaCargaTributaria        NUMERIC(15,4),
    "AlíquotaAplicávelSN"          NUMERIC(15,4),
    FCP                            NUMERIC(15,2),
    IPI                            NUMERIC(15,4),
    CST_IPI                        VARCHAR(2) COLLATE PTBR_CI_AI,
    BASEIPI                        NUMERIC(15,2),
    ISENTASIPI                     NUMERIC(15,2),
    OUTRASIPI                      NUMERIC(15,2),
    CST_PIS                        VARCHAR(2) COLLATE PTBR_CI_AI,
    CST_COFINS                     VARCHAR(2) COLLATE PTBR_CI_AI,
    BasePIS                        NUMERIC(15,2),
    BaseCOFINS                     NUMERIC(15,2),
    "AlíquotaPIS"                  NUMERIC(15,4),
    "AlíquotaCOFINS"               NUMERIC(15,4),
    PIS                            NUMERIC(15,4),
    COFINS                         NUMERIC(15,4),
    ISS                            NUMERIC(15,2),
    IRRF                           NUMERIC(15,2),
    CSLL                           NUMERIC(15,2),
    PISRetido                      NUMERIC(15,2),
    COFINSRetida                   NUMERIC(15,2),
    CSLLRetida                     NUMERIC(15,2),
    ValorSegSocial                 NUMERIC(15,2),
    BaseSegSocial                  NUMERIC(15,2),
    "DeduçõesISS"                  NUMERIC(15,2),
    ValorBrutoSV                   NUMERIC(15,2),
    DescontoSV                     NUMERIC(15,2),
    DescontoItem                   NUMERIC(15,4),
    cClassTrib                     VARCHAR(6) COLLATE PTBR_CI_AI,
    AliquotaCBS                    NUMERIC(15,6),
    "ReduçãoAliquotaCBS"           NUMERIC(15,6),
    ValorCBS                       NUMERIC(15,6),
    "AlíquotaIBS_UF"               NUMERIC(15,6),
    "ReduçãoAliquotaIBS_UF"        NUMERIC(15,6),
    ValorIBS_UF                    NUMERIC(15,6),
    "AlíquotaIBS_Municipio"        NUMERIC(15,6),
    "ReduçãoAliquotaIBS_Municipio" NUMERIC(15,6),
    ValorIBS_Municipio             NUMERIC(15,6),
    vBCIBSCBS                      NUMERIC(15,6),
    pDifCBS                        NUMERIC(15,6),
    vDifCBS                        NUMERIC(15,6),
    pDifIBS_Municipio              NUMERIC(15,6),
    vDifIBS_Municipio              NUMERIC(15,6),
    pDifIBS_UF                     NUMERIC(15,6),
    vDifIBS_UF                     NUMERIC(15,6),
    COMPLEMENT                     TEXT COLLATE PTBR_CI_AI,
    COMPLEMENTO                    VARCHAR(60) COLLATE PTBR_CI_AI,
    NUMESP                         INT,
    CUSMED                         NUMERIC(15,4),
    CMV                            NUMERIC(15,4),
    "ValorUnitárioSemIsenção"      NUMERIC(15,4),
    "IcmsSemIsenção"               NUMERIC(15,2),
    IEVinculado                    INT,
    PesoBruto                      NUMERIC(15,4),
    PesoLiquido                    NUMERIC(15,4),
    PERCCOM                        NUMERIC(15,4),
    ICM                            NUMERIC(15,2),
    LF_SUBSTRB                     NUMERIC(15,2),
    "RequisiçãoIt"                 INT,
    Frete                          NUMERIC(15,4),
    COMPARTIMENTO                  INT,
    "ModoDeLubrificação"           CHAR(1) COLLATE PTBR_CI_AI,
    DocEntradaEstornadoIT          INT,
    "ItemListaServiço"             VARCHAR(4) COLLATE PTBR_CI_AI,
    BCSTRet                        NUMERIC(15,2),
    ICMSSTRet                      NUMERIC(15,2),
    PedidoCliente                  VARCHAR(15) COLLATE PTBR_CI_AI,
    ItemPedidoCliente              INT,
    Cadastro                       INT,
    PercICMSInterPart              NUMERIC(15,4),
    ICMSFCPUFDest                  NUMERIC(15,2),
    ICMSUFDest                     NUMERIC(15,2),
    ICMSUFRemet                    NUMERIC(15,2),
    ProdutoAuxiliar                INT,
    Diferimento                    NUMERIC(15,2),
    AliqDiferimento                NUMERIC(15,4),
    cBenef                         VARCHAR(10) COLLATE PTBR_CI_AI,
    OrcamIt                        INT,
    Valorcomp                      NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}.DOCRECIT_NUMINT ON DOCRECIT (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.DOCRECVC (
    Id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT                  INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    DATAVENC                DATETIME,
    VALOR                   NUMERIC(15,2),
    SITPGTO                 CHAR(1) COLLATE PTBR_CI_AI,
    CODDOC                  VARCHAR(3) COLLATE PTBR_CI_AI,
    SERDOC                  VARCHAR(3) COLLATE PTBR_CI_AI,
    NUMDOC                  NUMERIC(15,0),
    NUMLANBCO               INT,
    Historico               VARCHAR(100) COLLATE PTBR_CI_AI,
    NUMADT                  INT,
    banco                   VARCHAR(30) COLLATE PTBR_CI_AI,
    MeioPagamentoNFe        VARCHAR(3) COLLATE PTBR_CI_AI,
    DATAPGTO                DATETIME,
    VALORPAGO               NUMERIC(15,2),
    ACRESCIMO               NUMERIC(15,2),
    DESCONTO                NUMERIC(15,2),
    OUTROS                  NUMERIC(15,2),
    CONTAEVACR              VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEVDES              VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEVOUT              VARCHAR(20) COLLATE PTBR_CI_AI,
    CTRLBOLPRG              DATETIME,
    Avisar                  CHAR(1) COLLATE PTBR_CI_AI,
    "Hora do próximo aviso" DATETIME,
    "Conta Para Cobrança"   INT
);
CREATE INDEX IF NOT EXISTS {s}.DOCRECVC_NUMINT ON DOCRECVC (NUMINT);
CREATE INDEX IF NOT EXISTS {s}.DOCRECVC_NUMLANBCO ON DOCRECVC (NUMLANBCO);
CREATE INDEX IF NOT EXISTS {s}.DOCRECVC_NUMADT ON DOCRECVC (NUMADT);
CREATE TABLE IF NOT EXISTS {s}.DOCRECEV (
    NUMDOC  INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    CONTAEV VARCHAR(20) COLLATE PTBR_CI_AI,
    VALOR   NUMERIC(15,2),
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    VALPREV NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.DOCRECEV_NUMDOC ON DOCRECEV (NUMDOC);
CREATE TABLE IF NOT EXISTS {s}.DOCRECCC (
    NUMDOC  INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    CONTACC VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEV VARCHAR(20) COLLATE PTBR_CI_AI,
    VALOR   NUMERIC(15,2),
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    VALPREV NUMERIC(15,2),
    NUMPREV INT
);
CREATE INDEX IF NOT EXISTS {s}.DOCRECCC_NUMDOC ON DOCRECCC (NUMDOC);
CREATE TABLE IF NOT EXISTS {s}.docrecba (
    id_ba  INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    Data   DATETIME,
    Valor  NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.docrecba_NUMINT ON docrecba (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.DOCRECOF (
    NUMINT INT NOT NULL PRIMARY KEY REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    FATURA INT
);
CREATE INDEX IF NOT EXISTS {s}.DOCRECOF_FATURA ON DOCRECOF (FATURA);
CREATE TABLE IF NOT EXISTS {s}.ProcessoRefREC (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT   INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Número" VARCHAR(15) COLLATE PTBR_CI_AI,
    Origem   CHAR(1) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.ProcessoRefREC_NUMINT ON ProcessoRefREC (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.DocArrecadRefREC (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT            INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Número"          VARCHAR(30) COLLATE PTBR_CI_AI,
    Modelo            CHAR(1) COLLATE PTBR_CI_AI,
    UF                VARCHAR(2) COLLATE PTBR_CI_AI,
    "CodAutenticação" VARCHAR(60) COLLATE PTBR_CI_AI,
    "Valor Total"     NUMERIC(15,2),
    Vencimento        DATETIME,
    Pagamento         DATETIME
);
CREATE INDEX IF NOT EXISTS {s}.DocArrecadRefREC_NUMINT ON DocArrecadRefREC (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.DocFiscalRefREC (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT       INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Número"     INT,
    "Série"      VARCHAR(4) COLLATE PTBR_CI_AI,
    "Subsérie"   INT,
    "Operação"   CHAR(1) COLLATE PTBR_CI_AI,
    IndEmitente  CHAR(1) COLLATE PTBR_CI_AI,
    NumEmitente  INT,
    CodDocFiscal VARCHAR(2) COLLATE PTBR_CI_AI,
    "Emissão"    DATETIME,
    CHV_DOCe     VARCHAR(44) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.DocFiscalRefREC_NUMINT ON DocFiscalRefREC (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.CupomFiscalRefREC (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT       INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Número"     INT,
    ECF_FAB      VARCHAR(30) COLLATE PTBR_CI_AI,
    ECF_CX       INT,
    CodDocFiscal VARCHAR(2) COLLATE PTBR_CI_AI,
    "Emissão"    DATETIME
);
CREATE INDEX IF NOT EXISTS {s}.CupomFiscalRefREC_NUMINT ON CupomFiscalRefREC (NUMINT);
CREATE TABLE IF NOT EXISTS {s}."ObservaçãoFiscalREC" (
    ID                      INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT                  INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Observação"            VARCHAR(6) COLLATE PTBR_CI_AI,
    CodAjuste               VARCHAR(10) COLLATE PTBR_CI_AI,
    BaseICMS                NUMERIC(15,2),
    "AlíquotaICMS"          NUMERIC(15,4),
    ValorICMS               NUMERIC(15,2),
    ValorOutros             NUMERIC(15,2),
    ItemNumref              INT,
    "ComplementoObservação" VARCHAR(100) COLLATE PTBR_CI_AI,
    ComplementoAjuste       VARCHAR(50) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ObservaçãoFiscalREC_NUMINT" ON "ObservaçãoFiscalREC" (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.ProcessoRefPISCOFINSREC (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT   INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Número" VARCHAR(15) COLLATE PTBR_CI_AI,
    Origem   CHAR(1) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.ProcessoRefPISCOFINSREC_NUMINT ON ProcessoRefPISCOFINSREC (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.CamposLivresRec (
    id     INTEGER PRIMARY KEY AUTOINCREMENT,
    Numint INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    xCampo VARCHAR(60) COLLATE PTBR_CI_AI,
    xValor VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.CamposLivresRec_Numint ON CamposLivresRec (Numint);
CREATE TABLE IF NOT EXISTS {s}.DOCPAGCP (
    Id_DOCPAGCP INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT      INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    NUMREF      INT,
    QTDE        NUMERIC(15,4),
    VALOR       NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.DOCPAGCP_NUMINT ON DOCPAGCP (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.docori (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT    INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    CODDOC    VARCHAR(3) COLLATE PTBR_CI_AI,
    NUMDOC    INT,
    SERDOC    VARCHAR(3) COLLATE PTBR_CI_AI,
    VALOR     NUMERIC(15,2),
    DATAEMI   DATETIME,
    Natureza  VARCHAR(60) COLLATE PTBR_CI_AI,
    "Espécie" VARCHAR(20) COLLATE PTBR_CI_AI,
    Qtde      NUMERIC(15,4),
    Peso      NUMERIC(15,4),
    Volume    NUMERIC(15,4),
    ChaveNFE  VARCHAR(44) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.docori_NUMINT ON docori (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.DOCRECVND (
    Id_item        INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT         INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    Vendedor       INT,
    "Participação" NUMERIC(15,4),
    "Observação"   VARCHAR(100) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.DOCRECVND_NUMINT ON DOCRECVND (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.DOCRECos (
    idDOCREC INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    idOS     INT NOT NULL,
    PRIMARY KEY (idDOCREC, idOS)
);
CREATE INDEX IF NOT EXISTS {s}.DOCRECos_idOS ON DOCRECos (idOS);
CREATE TABLE IF NOT EXISTS {s}.NotasdeEmpenho (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT   INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "Número" INT,
    Data     DATETIME
);
CREATE INDEX IF NOT EXISTS {s}.NotasdeEmpenho_NUMINT ON NotasdeEmpenho (NUMINT);
CREATE TABLE IF NOT EXISTS {s}.EntradaMaterialAplicado (
    ID                     INTEGER PRIMARY KEY AUTOINCREMENT,
    NumintDocrec           INT NOT NULL REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    NumintDocpag           INT,
    Valor                  NUMERIC(15,2),
    "TipoDedução"          CHAR(1) COLLATE PTBR_CI_AI,
    "DescriçãoTipoDedução" VARCHAR(150) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.EntradaMaterialAplicado_NumintDocrec ON EntradaMaterialAplicado (NumintDocrec);
CREATE INDEX IF NOT EXISTS {s}.EntradaMaterialAplicado_NumintDocpag ON EntradaMaterialAplicado (NumintDocpag);
CREATE TABLE IF NOT EXISTS {s}.DOCRECConTrpX (
    NUMINTX INT NOT NULL PRIMARY KEY REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED
);
CREATE TABLE IF NOT EXISTS {s}.DOCRECVendaX (
    NUMINTX INT NOT NULL PRIMARY KEY REFERENCES DOCREC (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED
);
CREATE TABLE IF NOT EXISTS {s}.DOCRECVNDPAG (
    Pagamento INT NOT NULL REFERENCES DOCPAG (NUMINT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    Venda     INT NOT NULL,
    Vendedor  INT NOT NULL,
    Valor     NUMERIC(15,2),
    Paga      CHAR(1) COLLATE PTBR_CI_AI,
    PRIMARY KEY (Pagamento, Venda, Vendedor)
);
CREATE INDEX IF NOT EXISTS {s}.DOCRECVNDPAG_Venda ON DOCRECVNDPAG (Venda);
CREATE TABLE IF NOT EXISTS {s}.DOCTRF (
    numint      INTEGER PRIMARY KEY AUTOINCREMENT,
    tipo        VARCHAR(30) COLLATE PTBR_CI_AI,
    contacc     VARCHAR(20) COLLATE PTBR_CI_AI,
    contaev     VARCHAR(20) COLLATE PTBR_CI_AI,
    historico   VARCHAR(100) COLLATE PTBR_CI_AI,
    datavenc    DATETIME,
    chavedocrec INT,
    chavedocpag INT,
    datapgto    DATETIME,
    sitpgto     CHAR(1) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.DOCTRF_chavedocrec ON DOCTRF (chavedocrec);
CREATE INDEX IF NOT EXISTS {s}.DOCTRF_chavedocpag ON DOCTRF (chavedocpag);
CREATE TABLE IF NOT EXISTS {s}.doctrfds (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT  INT NOT NULL REFERENCES DOCTRF (numint) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    CONTACC VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEV VARCHAR(20) COLLATE PTBR_CI_AI,
    VALOR   NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.doctrfds_NUMINT ON doctrfds (NUMINT);
)sql";

// The accounting entries and the bank entries a document posts.
const char *const kLancamentosDosDocumentos = R"sql(
CREATE TABLE IF NOT EXISTS {s}.LCBA2Hdr (
    NUMLCT      INTEGER PRIMARY KEY AUTOINCREMENT,
    Data        DATETIME,
    Filial      VARCHAR(3) COLLATE PTBR_CI_AI,
    SCP         INT,
    Tipo        VARCHAR(30) COLLATE PTBR_CI_AI,
    ChaveDocrec INT,
    ChaveDocpag INT
);
CREATE INDEX IF NOT EXISTS {s}.LCBA2Hdr_ChaveDocrec ON LCBA2Hdr (ChaveDocrec);
CREATE INDEX IF NOT EXISTS {s}.LCBA2Hdr_ChaveDocpag ON LCBA2Hdr (ChaveDocpag);
CREATE TABLE IF NOT EXISTS {s}.LCBA2 (
    ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    A02_NUMLCT INT NOT NULL REFERENCES LCBA2Hdr (NUMLCT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    A02_CODCTA VARCHAR(30) COLLATE PTBR_CI_AI,
    A02_D_C    CHAR(1) COLLATE PTBR_CI_AI,
    A02_VALOR  NUMERIC(15,2),
    A02_HISTOR TEXT COLLATE PTBR_CI_AI,
    A02_CODDOC VARCHAR(3) COLLATE PTBR_CI_AI,
    NUMCAD     INT,
    CONTACC    VARCHAR(20) COLLATE PTBR_CI_AI,
    NUMPLC     INT,
    Tipo       VARCHAR(30) COLLATE PTBR_CI_AI,
    Obra       INT
);
CREATE INDEX IF NOT EXISTS {s}.LCBA2_A02_NUMLCT ON LCBA2 (A02_NUMLCT);
CREATE TABLE IF NOT EXISTS {s}.DIARIO (
    NUMLAN     INTEGER PRIMARY KEY AUTOINCREMENT,
    DATALAN    DATETIME,
    CODCONTA   VARCHAR(10) COLLATE PTBR_CI_AI,
    CODDOC     VARCHAR(3) COLLATE PTBR_CI_AI,
    D_C        CHAR(1) COLLATE PTBR_CI_AI,
    VALOR      NUMERIC(15,2),
    FAVORECIDO VARCHAR(60) COLLATE PTBR_CI_AI,
    HISTORICO  VARCHAR(100) COLLATE PTBR_CI_AI,
    CHCOMP     VARCHAR(3) COLLATE PTBR_CI_AI,
    CHBANCO    VARCHAR(3) COLLATE PTBR_CI_AI,
    CHAGENCIA  VARCHAR(5) COLLATE PTBR_CI_AI,
    NUMDOC     NUMERIC(15,0),
    TICADO     CHAR(1) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.DIARIO_DATALAN ON DIARIO (DATALAN);
CREATE TABLE IF NOT EXISTS {s}.diaevent (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMLAN  INT NOT NULL REFERENCES DIARIO (NUMLAN) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    CONTAEV VARCHAR(20) COLLATE PTBR_CI_AI,
    VALOR   NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.diaevent_NUMLAN ON diaevent (NUMLAN);
)sql";

// Products, their composition and the expense categorisation the documents name.
const char *const kProdutosDosDocumentos = R"sql(
CREATE TABLE IF NOT EXISTS {s}.REF (
    Numref             INT NOT NULL PRIMARY KEY,
    Ident              VARCHAR(60) COLLATE PTBR_CI_AI,
    Codref             VARCHAR(20) COLLATE PTBR_CI_AI,
    Unidade            VARCHAR(3) COLLATE PTBR_CI_AI,
    Tipo               CHAR(1) COLLATE PTBR_CI_AI,
    CodICMS            VARCHAR(2) COLLATE PTBR_CI_AI,
    Fornecedor         INT,
    Reffor             VARCHAR(30) COLLATE PTBR_CI_AI,
    TipRef             VARCHAR(20) COLLATE PTBR_CI_AI,
    Inativo            CHAR(1) COLLATE PTBR_CI_AI,
    Codipi             VARCHAR(10) COLLATE PTBR_CI_AI,
    TipoPedido         CHAR(1) COLLATE PTBR_CI_AI,
    irrf               NUMERIC(15,4),
    iss                NUMERIC(15,4),
    EntradaComoServico CHAR(1) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.REF_Codref ON REF (Codref);
CREATE INDEX IF NOT EXISTS {s}.REF_Ident ON REF (Ident);
CREATE TABLE IF NOT EXISTS {s}.Composto (
    ProdutoFinal INT NOT NULL,
    Produto      INT NOT NULL,
    Fator        NUMERIC(15,6),
    PRIMARY KEY (ProdutoFinal, Produto)
);
CREATE TABLE IF NOT EXISTS {s}."CategorizaçãoDespesas" (
    "Número"    INT NOT NULL PRIMARY KEY,
    "Descrição" VARCHAR(60) COLLATE PTBR_CI_AI
);
)sql";

// What a settlement writes beside the settled row: the payment forms of its bank entry, and the
// values the row held before, which the reversal puts back.
const char *const kQuitacoes = R"sql(
CREATE TABLE IF NOT EXISTS {s}."FormaDeQuitação" (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMLANBCO INT,
    Forma     VARCHAR(30) COLLATE PTBR_CI_AI,
    Valor     NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}."FormaDeQuitação_NUMLANBCO" ON "FormaDeQuitação" (NUMLANBCO);
CREATE TABLE IF NOT EXISTS {s}.QuitacaoAnterior (
    Tabela                VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL,
    Chave                 INT NOT NULL,
    SITPGTO               CHAR(1) COLLATE PTBR_CI_AI,
    DATAPGTO              DATETIME,
    VALORPAGO             NUMERIC(15,2),
    ACRESCIMO             NUMERIC(15,2),
    DESCONTO              NUMERIC(15,2),
    OUTROS                NUMERIC(15,2),
    CONTAEVACR            VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEVDES            VARCHAR(20) COLLATE PTBR_CI_AI,
    CONTAEVOUT            VARCHAR(20) COLLATE PTBR_CI_AI,
    NUMLANBCO             INT,
    AutorizadorAcrescimos VARCHAR(128) COLLATE PTBR_CI_AI,
    ACRESCIMOAAutorizar   NUMERIC(15,2),
    DESCONTOAAutorizar    NUMERIC(15,2),
    ResponsavelQuitacao   VARCHAR(128) COLLATE PTBR_CI_AI,
    PRIMARY KEY (Tabela, Chave)
);
)sql";

// The invoices that group payables and receivables, and the documents grouped in each with the
// bill issued for it, as far as the federal taxes' base of a settlement reads them.
// The documents each romaneio carries; a cancelled document leaves its romaneio rows unlinked.
const char *const kRomaneios = R"sql(
CREATE TABLE IF NOT EXISTS {s}.Romaneioit (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    Romaneio  INT,
    NUMINT    INT
);
CREATE INDEX IF NOT EXISTS {s}.Romaneioit_NUMINT ON Romaneioit (NUMINT);
)sql";

// The product specifications a sale item names (NUMESP): of a product, for one customer or for
// all; the columns after these are the company's own extra fields.
const char *const kEspecificacoesDeProduto = R"sql(
CREATE TABLE IF NOT EXISTS {s}.REFESP (
    NUMESP   INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMREF   INT,
    CLIENTE  INT
);
CREATE INDEX IF NOT EXISTS {s}.REFESP_NUMREF ON REFESP (NUMREF);
)sql";

// The training fees charged in one batch to a class; a receivable names the charge and the
// student it bills.
const char *const kCobrancasDeTreinamento = R"sql(
CREATE TABLE IF NOT EXISTS {s}."Cobrança" (
    "id_cobrança"  INTEGER PRIMARY KEY AUTOINCREMENT,
    "Código"       VARCHAR(20) COLLATE PTBR_CI_AI,
    "Descrição"    VARCHAR(100) COLLATE PTBR_CI_AI,
    Data           DATETIME,
    Turma          VARCHAR(10) COLLATE PTBR_CI_AI
);
)sql";
// A charge written without its date takes the moment it was inserted, whoever writes it.
const char *const kDataDaCobrancaDeTreinamento = R"sql(
CREATE TRIGGER IF NOT EXISTS {s}."Cobrança_Data" AFTER INSERT ON "Cobrança"
FOR EACH ROW WHEN NEW.Data IS NULL
BEGIN
    UPDATE "Cobrança" SET Data = getdate() WHERE "id_cobrança" = NEW."id_cobrança";
END
)sql";
// A trigger on PostgreSQL too, so that the column is the same on both engines (no default).
const char *const kDataDaCobrancaDeTreinamentoPostgres = R"sql(
CREATE OR REPLACE FUNCTION {s}."Cobrança_Data"() RETURNS trigger LANGUAGE plpgsql AS $cobrancadata$
BEGIN
    IF NEW."Data" IS NULL THEN
        NEW."Data" := CAST(statement_timestamp() AS timestamp);
    END IF;
    RETURN NEW;
END $cobrancadata$;
DROP TRIGGER IF EXISTS "Cobrança_Data" ON {s}."Cobrança";
CREATE TRIGGER "Cobrança_Data" BEFORE INSERT ON {s}."Cobrança"
FOR EACH ROW EXECUTE FUNCTION {s}."Cobrança_Data"();
)sql";

// The rows to settle or settled of every document in one shape: the document's own row (its
// first instalment, Id = NUMINT) and each further instalment, payables '-' and receivables '+'.
// A blank or null situation is pending. The first select's empty columns carry their type, which
// PostgreSQL takes for the later ones.
const char *const kDocfinO = R"sql(
CREATE VIEW IF NOT EXISTS {s}.DOCFINO AS
SELECT d.NUMINT AS NUMINT, 'DOCPAG' AS Tabela, d.NUMINT AS Id, d.NUMINT AS Chave, d.Tipo AS Tipo, '-' AS fluxo,
       d.CODDOC AS CODDOC, d.NUMDOC AS NUMDOC, d.SERDOC AS SERDOC, d.FORNECEDOR AS Numcad, d.OPERACAO AS Operacao,
       d.DATAEMI AS DATAEMI, d.DATAINC AS DATAINC, d.DATAVENC AS DATAVENC, d.VALOR AS Valor, d.VALORLCTO AS VALORLCTO,
       CASE WHEN trim(coalesce(d.SITPGTO, '')) = '' THEN 'P' ELSE d.SITPGTO END AS sitpgto, d.DATAPGTO AS datapgto,
       d.DESCONTO AS Desconto, d.ACRESCIMO AS Acrescimo, d.OUTROS AS Outros, d.VALORPAGO AS Valorpago,
       d.FILIAL AS Filial, d.LOCAL AS LOCAL, d.CODCONTA AS CODCONTA, d.HISTORICO AS HISTORICO, d.OBSERVACAO AS Observacao,
       d.Obra AS Obra, d.SITIMP AS SITIMP, d.NUMLANBCO AS NUMLANBCO, NULL AS NUMADT, d.SITAUT AS SITAUT,
       d.SITAUTQUI AS sitautqui, d."Situação" AS "Situação",
       CASE WHEN 1 = 0 THEN d.DATAVENC END AS Ctrlbolprg, nullif(0, 0) AS "Conta Para Cobrança"
FROM DOCPAG d
UNION ALL
SELECT v.NUMINT, 'DOCPAGVC', v.Id, v.Id, d.Tipo, '-',
       coalesce(v.CODDOC, d.CODDOC), coalesce(v.NUMDOC, d.NUMDOC), coalesce(v.SERDOC, d.SERDOC), d.FORNECEDOR, d.OPERACAO,
       d.DATAEMI, d.DATAINC, v.DATAVENC, v.VALOR, d.VALORLCTO,
       CASE WHEN trim(coalesce(v.SITPGTO, '')) = '' THEN 'P' ELSE v.SITPGTO END, v.DATAPGTO,
       v.DESCONTO, v.ACRESCIMO, v.OUTROS, v.VALORPAGO,
       d.FILIAL, d.LOCAL, d.CODCONTA, coalesce(v.Historico, d.HISTORICO), d.OBSERVACAO,
       d.Obra, d.SITIMP, v.NUMLANBCO, v.NUMADT, v.SITAUT,
       d.SITAUTQUI, v."Situação", NULL, NULL
FROM DOCPAGVC v INNER JOIN DOCPAG d ON d.NUMINT = v.NUMINT
UNION ALL
SELECT d.NUMINT, 'DOCREC', d.NUMINT, d.NUMINT, d.Tipo, '+',
       d.CODDOC, d.NUMDOC, d.SERDOC, d.CLIENTE, d.OPERACAO,
       d.DATAEMI, d.DATAINC, d.DATAVENC, d.VALOR, d.VALORLCTO,
       CASE WHEN trim(coalesce(d.SITPGTO, '')) = '' THEN 'P' ELSE d.SITPGTO END, d.DATAPGTO,
       d.DESCONTO, d.ACRESCIMO, d.OUTROS, d.VALORPAGO,
       d.FILIAL, d.LOCAL, d.CODCONTA, d.HISTORICO, d.OBSERVACAO,
       d.Obra, d.SITIMP, d.NUMLANBCO, NULL, NULL,
       NULL, NULL, NULL, NULL
FROM DOCREC d
UNION ALL
SELECT v.NUMINT, 'DOCRECVC', v.Id, v.Id, d.Tipo, '+',
       coalesce(v.CODDOC, d.CODDOC), coalesce(v.NUMDOC, d.NUMDOC), coalesce(v.SERDOC, d.SERDOC), d.CLIENTE, d.OPERACAO,
       d.DATAEMI, d.DATAINC, v.DATAVENC, v.VALOR, d.VALORLCTO,
       CASE WHEN trim(coalesce(v.SITPGTO, '')) = '' THEN 'P' ELSE v.SITPGTO END, v.DATAPGTO,
       v.DESCONTO, v.ACRESCIMO, v.OUTROS, v.VALORPAGO,
       d.FILIAL, d.LOCAL, d.CODCONTA, coalesce(v.Historico, d.HISTORICO), d.OBSERVACAO,
       d.Obra, d.SITIMP, v.NUMLANBCO, v.NUMADT, NULL,
       NULL, NULL, v.CTRLBOLPRG, v."Conta Para Cobrança"
FROM DOCRECVC v INNER JOIN DOCREC d ON d.NUMINT = v.NUMINT;
)sql";

// A document's own row (its first instalment) bound to a collection batch as its instalments
// are: the batch in DOCREC.CTRLBOLPRG, the collection account as a number beside the document's
// own CODCONTA, which the remittance writes too.
const char *const kDocfinODosDocumentos = R"sql(
CREATE VIEW IF NOT EXISTS {s}.DOCFINO AS
SELECT d.NUMINT AS NUMINT, 'DOCPAG' AS Tabela, d.NUMINT AS Id, d.NUMINT AS Chave, d.Tipo AS Tipo, '-' AS fluxo,
       d.CODDOC AS CODDOC, d.NUMDOC AS NUMDOC, d.SERDOC AS SERDOC, d.FORNECEDOR AS Numcad, d.OPERACAO AS Operacao,
       d.DATAEMI AS DATAEMI, d.DATAINC AS DATAINC, d.DATAVENC AS DATAVENC, d.VALOR AS Valor, d.VALORLCTO AS VALORLCTO,
       CASE WHEN trim(coalesce(d.SITPGTO, '')) = '' THEN 'P' ELSE d.SITPGTO END AS sitpgto, d.DATAPGTO AS datapgto,
       d.DESCONTO AS Desconto, d.ACRESCIMO AS Acrescimo, d.OUTROS AS Outros, d.VALORPAGO AS Valorpago,
       d.FILIAL AS Filial, d.LOCAL AS LOCAL, d.CODCONTA AS CODCONTA, d.HISTORICO AS HISTORICO, d.OBSERVACAO AS Observacao,
       d.Obra AS Obra, d.SITIMP AS SITIMP, d.NUMLANBCO AS NUMLANBCO, NULL AS NUMADT, d.SITAUT AS SITAUT,
       d.SITAUTQUI AS sitautqui, d."Situação" AS "Situação",
       CASE WHEN 1 = 0 THEN d.DATAVENC END AS Ctrlbolprg, nullif(0, 0) AS "Conta Para Cobrança"
FROM DOCPAG d
UNION ALL
SELECT v.NUMINT, 'DOCPAGVC', v.Id, v.Id, d.Tipo, '-',
       coalesce(v.CODDOC, d.CODDOC), coalesce(v.NUMDOC, d.NUMDOC), coalesce(v.SERDOC, d.SERDOC), d.FORNECEDOR, d.OPERACAO,
       d.DATAEMI, d.DATAINC, v.DATAVENC, v.VALOR, d.VALORLCTO,
       CASE WHEN trim(coalesce(v.SITPGTO, '')) = '' THEN 'P' ELSE v.SITPGTO END, v.DATAPGTO,
       v.DESCONTO, v.ACRESCIMO, v.OUTROS, v.VALORPAGO,
       d.FILIAL, d.LOCAL, d.CODCONTA, coalesce(v.Historico, d.HISTORICO), d.OBSERVACAO,
       d.Obra, d.SITIMP, v.NUMLANBCO, v.NUMADT, v.SITAUT,
       d.SITAUTQUI, v."Situação", NULL, NULL
FROM DOCPAGVC v INNER JOIN DOCPAG d ON d.NUMINT = v.NUMINT
UNION ALL
SELECT d.NUMINT, 'DOCREC', d.NUMINT, d.NUMINT, d.Tipo, '+',
       d.CODDOC, d.NUMDOC, d.SERDOC, d.CLIENTE, d.OPERACAO,
       d.DATAEMI, d.DATAINC, d.DATAVENC, d.VALOR, d.VALORLCTO,
       CASE WHEN trim(coalesce(d.SITPGTO, '')) = '' THEN 'P' ELSE d.SITPGTO END, d.DATAPGTO,
       d.DESCONTO, d.ACRESCIMO, d.OUTROS, d.VALORPAGO,
       d.FILIAL, d.LOCAL, d.CODCONTA, d.HISTORICO, d.OBSERVACAO,
       d.Obra, d.SITIMP, d.NUMLANBCO, NULL, NULL,
       NULL, NULL, d.CTRLBOLPRG, d."Conta Para Cobrança"
FROM DOCREC d
UNION ALL
SELECT v.NUMINT, 'DOCRECVC', v.Id, v.Id, d.Tipo, '+',
       coalesce(v.CODDOC, d.CODDOC), coalesce(v.NUMDOC, d.NUMDOC), coalesce(v.SERDOC, d.SERDOC), d.CLIENTE, d.OPERACAO,
       d.DATAEMI, d.DATAINC, v.DATAVENC, v.VALOR, d.VALORLCTO,
       CASE WHEN trim(coalesce(v.SITPGTO, '')) = '' THEN 'P' ELSE v.SITPGTO END, v.DATAPGTO,
       v.DESCONTO, v.ACRESCIMO, v.OUTROS, v.VALORPAGO,
       d.FILIAL, d.LOCAL, d.CODCONTA, coalesce(v.Historico, d.HISTORICO), d.OBSERVACAO,
       d.Obra, d.SITIMP, v.NUMLANBCO, v.NUMADT, NULL,
       NULL, NULL, v.CTRLBOLPRG, v."Conta Para Cobrança"
FROM DOCRECVC v INNER JOIN DOCREC d ON d.NUMINT = v.NUMINT;
)sql";


// The cash flow's movements: one row per instalment of a payable or receivable document (the
// document itself when it has none) and per category and cost-centre line, the instalment's values
// shared by the line's part of the document; a document without lines gives one row with no codes.
// The manifests of the documents one vehicle carries (MDF-e): the manifest with its vehicle,
// up to three trailers and its driver, the documents by unloading municipality, the states of
// the route, the loading municipalities and the insurance; the rows of a manifest go with it.
const char *const kManifestosDeDocumentos = R"sql(
CREATE TABLE IF NOT EXISTS {s}.MDFe (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    FILIAL          VARCHAR(3) COLLATE PTBR_CI_AI,
    Serie           VARCHAR(3) COLLATE PTBR_CI_AI,
    nMDF            INT,
    chave           VARCHAR(44) COLLATE PTBR_CI_AI,
    imgQrCode       IMAGE,
    dhEmi           DATETIME,
    UFIni           VARCHAR(2) COLLATE PTBR_CI_AI,
    UFFim           VARCHAR(2) COLLATE PTBR_CI_AI,
    dhIniViagem     DATETIME,
    "Veículo"       INT,
    Reboque1        INT,
    Reboque2        INT,
    Reboque3        INT,
    Motorista       INT,
    codAgPorto      VARCHAR(16) COLLATE PTBR_CI_AI,
    vCarga          NUMERIC(15,2),
    cUnid           VARCHAR(2) COLLATE PTBR_CI_AI,
    qCarga          NUMERIC(15,4),
    infAdFisco      TEXT COLLATE PTBR_CI_AI,
    infCpl          TEXT COLLATE PTBR_CI_AI,
    Protocolo       VARCHAR(15) COLLATE PTBR_CI_AI,
    DataProtocolo   DATETIME
);
CREATE TABLE IF NOT EXISTS {s}.MDFeDocumentos (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    idMDFe          INT NOT NULL REFERENCES MDFe (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    cMunDescarga    VARCHAR(7) COLLATE PTBR_CI_AI,
    xMunDescarga    VARCHAR(60) COLLATE PTBR_CI_AI,
    NUMINT          INT
);
CREATE INDEX IF NOT EXISTS {s}.MDFeDocumentos_idMDFe ON MDFeDocumentos (idMDFe);
CREATE TABLE IF NOT EXISTS {s}.MDFePercurso (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    idMDFe          INT NOT NULL REFERENCES MDFe (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    UFPer           VARCHAR(2) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.MDFePercurso_idMDFe ON MDFePercurso (idMDFe);
CREATE TABLE IF NOT EXISTS {s}.MDFeMunCarregamento (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    idMDFe          INT NOT NULL REFERENCES MDFe (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    cMunCarrega     VARCHAR(7) COLLATE PTBR_CI_AI,
    xMunCarrega     VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.MDFeMunCarregamento_idMDFe ON MDFeMunCarregamento (idMDFe);
CREATE TABLE IF NOT EXISTS {s}.MDFeSeguro (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    idMDFe          INT NOT NULL REFERENCES MDFe (id) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    respSeg         CHAR(1) COLLATE PTBR_CI_AI,
    CGCCPFResponsavel VARCHAR(14) COLLATE PTBR_CI_AI,
    xSeg            VARCHAR(30) COLLATE PTBR_CI_AI,
    CNPJSeguradora  VARCHAR(14) COLLATE PTBR_CI_AI,
    nApol           VARCHAR(20) COLLATE PTBR_CI_AI,
    nAver           VARCHAR(40) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.MDFeSeguro_idMDFe ON MDFeSeguro (idMDFe);
)sql";

const char *const kDocfinGCls = R"sql(
CREATE VIEW IF NOT EXISTS {s}.DocfinGCls AS
SELECT p.TABELA AS TABELA, p.NUMINT AS NUMINT, p.FLUXO AS FLUXO, p.NUMCAD AS NUMCAD, c.CONTAEV AS CONTAEV,
       c.CONTACC AS CONTACC, p.Obra AS Obra, p.SITPGTO AS SITPGTO, p.TIPO AS TIPO, p.DATAEMI AS DATAEMI,
       p.DATACOMP AS DATACOMP, p.DATAINC AS DATAINC, p.DATAVENC AS DATAVENC, p.DATAPGTO AS DATAPGTO,
       p.VALOR * coalesce(c.Fator, 1) AS VALOR, p.VALORPAGO * coalesce(c.Fator, 1) AS VALORPAGO,
       coalesce(c.VALPREV, p.VALPREV) AS VALPREV, p."DataPrevisão" AS "DataPrevisão",
       p."ValorPrevisão" * coalesce(c.Fator, 1) AS "ValorPrevisão", p.HISTORICO AS HISTORICO, p.CODDOC AS CODDOC,
       p.NUMDOC AS NUMDOC, p.SERDOC AS SERDOC, p.CODCONTA AS CODCONTA, p.Local AS Local, p.Filial AS Filial,
       p.TOTITENS AS TOTITENS, p.VALORLCTO AS VALORLCTO, p.NUMLANBCO AS NUMLANBCO
FROM (
SELECT 'DOCPAG' AS TABELA, d.NUMINT AS NUMINT, '-' AS FLUXO, d.FORNECEDOR AS NUMCAD, d.Obra AS Obra,
       CASE WHEN trim(coalesce(d.SITPGTO, '')) = '' THEN 'P' ELSE d.SITPGTO END AS SITPGTO, d.Tipo AS TIPO,
       d.DATAEMI AS DATAEMI, d.DATACOMP AS DATACOMP, d.DATAINC AS DATAINC, d.DATAVENC AS DATAVENC, d.DATAPGTO AS DATAPGTO,
       d.VALOR AS VALOR, d.VALORPAGO AS VALORPAGO, d.VALPREV AS VALPREV, d."DataPrevisão" AS "DataPrevisão",
       d."ValorPrevisão" AS "ValorPrevisão", d.HISTORICO AS HISTORICO, d.CODDOC AS CODDOC, d.NUMDOC AS NUMDOC,
       d.SERDOC AS SERDOC, d.CODCONTA AS CODCONTA, d.LOCAL AS Local, d.FILIAL AS Filial, d.TOTITENS AS TOTITENS,
       d.VALORLCTO AS VALORLCTO, d.NUMLANBCO AS NUMLANBCO
FROM DOCPAG d WHERE NOT EXISTS (SELECT 1 FROM DOCPAGVC x WHERE x.NUMINT = d.NUMINT)
UNION ALL
SELECT 'DOCPAG', d.NUMINT, '-', d.FORNECEDOR, d.Obra,
       CASE WHEN trim(coalesce(v.SITPGTO, '')) = '' THEN 'P' ELSE v.SITPGTO END, d.Tipo,
       d.DATAEMI, d.DATACOMP, d.DATAINC, v.DATAVENC, v.DATAPGTO,
       v.VALOR, v.VALORPAGO, d.VALPREV, NULL, NULL, coalesce(v.Historico, d.HISTORICO),
       coalesce(v.CODDOC, d.CODDOC), coalesce(v.NUMDOC, d.NUMDOC), coalesce(v.SERDOC, d.SERDOC), d.CODCONTA,
       d.LOCAL, d.FILIAL, d.TOTITENS, d.VALORLCTO, v.NUMLANBCO
FROM DOCPAGVC v INNER JOIN DOCPAG d ON d.NUMINT = v.NUMINT
UNION ALL
SELECT 'DOCREC' AS TABELA, d.NUMINT AS NUMINT, '+' AS FLUXO, d.CLIENTE AS NUMCAD, d.Obra AS Obra,
       CASE WHEN trim(coalesce(d.SITPGTO, '')) = '' THEN 'P' ELSE d.SITPGTO END AS SITPGTO, d.Tipo AS TIPO,
       d.DATAEMI AS DATAEMI, d.DATACOMP AS DATACOMP, d.DATAINC AS DATAINC, d.DATAVENC AS DATAVENC, d.DATAPGTO AS DATAPGTO,
       d.VALOR AS VALOR, d.VALORPAGO AS VALORPAGO, d.VALPREV AS VALPREV, d."DataPrevisão" AS "DataPrevisão",
       d."ValorPrevisão" AS "ValorPrevisão", d.HISTORICO AS HISTORICO, d.CODDOC AS CODDOC, d.NUMDOC AS NUMDOC,
       d.SERDOC AS SERDOC, d.CODCONTA AS CODCONTA, d.LOCAL AS Local, d.FILIAL AS Filial, d.TOTITENS AS TOTITENS,
       d.VALORLCTO AS VALORLCTO, d.NUMLANBCO AS NUMLANBCO
FROM DOCREC d WHERE NOT EXISTS (SELECT 1 FROM DOCRECVC x WHERE x.NUMINT = d.NUMINT)
UNION ALL
SELECT 'DOCREC', d.NUMINT, '+', d.CLIENTE, d.Obra,
       CASE WHEN trim(coalesce(v.SITPGTO, '')) = '' THEN 'P' ELSE v.SITPGTO END, d.Tipo,
       d.DATAEMI, d.DATACOMP, d.DATAINC, v.DATAVENC, v.DATAPGTO,
       v.VALOR, v.VALORPAGO, d.VALPREV, NULL, NULL, coalesce(v.Historico, d.HISTORICO),
       coalesce(v.CODDOC, d.CODDOC), coalesce(v.NUMDOC, d.NUMDOC), coalesce(v.SERDOC, d.SERDOC), d.CODCONTA,
       d.LOCAL, d.FILIAL, d.TOTITENS, d.VALORLCTO, v.NUMLANBCO
FROM DOCRECVC v INNER JOIN DOCREC d ON d.NUMINT = v.NUMINT
) p LEFT JOIN (
SELECT 'DOCPAG' AS TABELA, c.NUMDOC AS NUMDOC, c.CONTAEV AS CONTAEV, c.CONTACC AS CONTACC, c.VALPREV AS VALPREV,
       1.0 * c.VALOR / nullif((SELECT sum(y.VALOR) FROM DOCPAGCC y WHERE y.NUMDOC = c.NUMDOC), 0) AS Fator
FROM DOCPAGCC c
UNION ALL
SELECT 'DOCREC' AS TABELA, c.NUMDOC AS NUMDOC, c.CONTAEV AS CONTAEV, c.CONTACC AS CONTACC, c.VALPREV AS VALPREV,
       1.0 * c.VALOR / nullif((SELECT sum(y.VALOR) FROM DOCRECCC y WHERE y.NUMDOC = c.NUMDOC), 0) AS Fator
FROM DOCRECCC c
) c ON c.TABELA = p.TABELA AND c.NUMDOC = p.NUMINT;
)sql";

// The forecasts in the shapes the reports read them: DOCPREVGCLS is DocfinGCls's rows of
// kind 'Previsão', each by category and cost-centre share; DOCPREVG is each forecast document
// or instalment whole, with its side, so a document classified several times is not counted
// once per share.
const char *const kPrevisoesDoFluxo = R"sql(
CREATE VIEW IF NOT EXISTS {s}.DOCPREVGCLS AS
SELECT g.TABELA AS TABELA, g.NUMINT AS NUMINT, g.FLUXO AS FLUXO, g.NUMCAD AS NUMCAD, g.CONTAEV AS CONTAEV,
       g.CONTACC AS CONTACC, g.Obra AS Obra, g.SITPGTO AS SITPGTO, g.TIPO AS TIPO, g.DATAEMI AS DATAEMI,
       g.DATACOMP AS DATACOMP, g.DATAINC AS DATAINC, g.DATAVENC AS DATAVENC, g.DATAPGTO AS DATAPGTO,
       g.VALOR AS VALOR, g.VALORPAGO AS VALORPAGO, g.VALPREV AS VALPREV, g."DataPrevisão" AS "DataPrevisão",
       g."ValorPrevisão" AS "ValorPrevisão", g.HISTORICO AS HISTORICO, g.CODDOC AS CODDOC, g.NUMDOC AS NUMDOC,
       g.SERDOC AS SERDOC, g.CODCONTA AS CODCONTA, g.Local AS Local, g.Filial AS Filial, g.TOTITENS AS TOTITENS,
       g.VALORLCTO AS VALORLCTO, g.NUMLANBCO AS NUMLANBCO
FROM DocfinGCls g WHERE g.TIPO = 'Previsão';
CREATE VIEW IF NOT EXISTS {s}.DOCPREVG AS
SELECT 'DOCPAG' AS TABELA, d.NUMINT AS NUMINT, '-' AS FLUXO, d.FORNECEDOR AS NUMCAD, d.Obra AS Obra,
       CASE WHEN trim(coalesce(d.SITPGTO, '')) = '' THEN 'P' ELSE d.SITPGTO END AS SITPGTO, d.Tipo AS TIPO,
       d.DATAEMI AS DATAEMI, d.DATAVENC AS DATAVENC, d.DATAPGTO AS DATAPGTO, d.VALOR AS VALOR,
       d.VALORPAGO AS VALORPAGO, d.VALPREV AS VALPREV, d.HISTORICO AS HISTORICO, d.CODDOC AS CODDOC,
       d.NUMDOC AS NUMDOC, d.SERDOC AS SERDOC, d.CODCONTA AS CODCONTA, d.LOCAL AS Local, d.FILIAL AS Filial
FROM DOCPAG d WHERE d.Tipo = 'Previsão' AND NOT EXISTS (SELECT 1 FROM DOCPAGVC x WHERE x.NUMINT = d.NUMINT)
UNION ALL
SELECT 'DOCPAG', d.NUMINT, '-', d.FORNECEDOR, d.Obra,
       CASE WHEN trim(coalesce(v.SITPGTO, '')) = '' THEN 'P' ELSE v.SITPGTO END, d.Tipo,
       d.DATAEMI, v.DATAVENC, v.DATAPGTO, v.VALOR, v.VALORPAGO, d.VALPREV, coalesce(v.Historico, d.HISTORICO),
       coalesce(v.CODDOC, d.CODDOC), coalesce(v.NUMDOC, d.NUMDOC), coalesce(v.SERDOC, d.SERDOC), d.CODCONTA,
       d.LOCAL, d.FILIAL
FROM DOCPAGVC v INNER JOIN DOCPAG d ON d.NUMINT = v.NUMINT WHERE d.Tipo = 'Previsão'
UNION ALL
SELECT 'DOCREC', d.NUMINT, '+', d.CLIENTE, d.Obra,
       CASE WHEN trim(coalesce(d.SITPGTO, '')) = '' THEN 'P' ELSE d.SITPGTO END, d.Tipo,
       d.DATAEMI, d.DATAVENC, d.DATAPGTO, d.VALOR, d.VALORPAGO, d.VALPREV, d.HISTORICO, d.CODDOC,
       d.NUMDOC, d.SERDOC, d.CODCONTA, d.LOCAL, d.FILIAL
FROM DOCREC d WHERE d.Tipo = 'Previsão' AND NOT EXISTS (SELECT 1 FROM DOCRECVC x WHERE x.NUMINT = d.NUMINT)
UNION ALL
SELECT 'DOCREC', d.NUMINT, '+', d.CLIENTE, d.Obra,
       CASE WHEN trim(coalesce(v.SITPGTO, '')) = '' THEN 'P' ELSE v.SITPGTO END, d.Tipo,
       d.DATAEMI, v.DATAVENC, v.DATAPGTO, v.VALOR, v.VALORPAGO, d.VALPREV, coalesce(v.Historico, d.HISTORICO),
       coalesce(v.CODDOC, d.CODDOC), coalesce(v.NUMDOC, d.NUMDOC), coalesce(v.SERDOC, d.SERDOC), d.CODCONTA,
       d.LOCAL, d.FILIAL
FROM DOCRECVC v INNER JOIN DOCREC d ON d.NUMINT = v.NUMINT WHERE d.Tipo = 'Previsão';
)sql";

// The cash flow's orders: PedidosDoFluxo has one row per instalment of a purchase or sales order
// (or the order itself when it has none), split over its category and cost-centre lines by their
// share, an open order ('A' or 'P') pending; PedfinOCls keeps the open orders at their value;
// PedfinGCls (the same name as pedfingcls to a database that ignores case) values every order by
// what is still to be billed of its lines, nothing once closed.
const char *const kPedidosDoFluxo = R"sql(
CREATE VIEW IF NOT EXISTS {s}.PedidosDoFluxo AS
SELECT p.TABELA AS TABELA, p.NUMPED AS NUMPED, p.FLUXO AS FLUXO, p.NUMCAD AS NUMCAD, c.CONTAEV AS CONTAEV,
       c.CONTACC AS CONTACC, coalesce(c.Obra, p.Obra) AS Obra, p.SITPGTO AS SITPGTO, p.TIPO AS TIPO,
       p.DATAEMI AS DATAEMI, p.DATAEMI AS DATACOMP, p.DATAVENC AS DATAVENC, CASE WHEN 1 = 0 THEN p.DATAVENC END AS DATAPGTO,
       p.VALOR * coalesce(c.Fator, 1) AS VALOR, CASE WHEN 1 = 0 THEN p.VALOR END AS VALORPAGO,
       CASE WHEN 1 = 0 THEN p.VALOR END AS VALPREV, p.HISTORICO AS HISTORICO, p.Local AS Local, p.SITPED AS SITPED
FROM (
SELECT 'PEDIDO' AS TABELA, o.NUMPED AS NUMPED, '-' AS FLUXO, o.FORNECEDOR AS NUMCAD, o.Obra AS Obra,
       CASE WHEN coalesce(o.SITPED, 'A') IN ('A', 'P') THEN 'P' ELSE o.SITPED END AS SITPGTO, o.Tipo AS TIPO,
       o.DATAEMI AS DATAEMI, coalesce(v.DATAVENC, o.DATAVENC, o.ENTREGA, o.DATAEMI) AS DATAVENC,
       CASE WHEN v.NUMPED IS NULL THEN coalesce(o.VALOR, o.PAGAR) ELSE v.VALOR END AS VALOR, o.OBS AS HISTORICO,
       o.LOCAL AS Local, o.SITPED AS SITPED
FROM PEDIDO o LEFT JOIN PEDIDOVC v ON v.NUMPED = o.NUMPED
UNION ALL
SELECT 'PEDVENDA', o.NUMPED, '+', o.CLIENTE, NULL,
       CASE WHEN coalesce(o.SITPED, 'A') IN ('A', 'P') THEN 'P' ELSE o.SITPED END, o.Tipo,
       o.DATAEMI, coalesce(v.DATAVENC, o.DATAVENC, o.ENTREGA, o.DATAEMI),
       CASE WHEN v.NUMPED IS NULL THEN o.VALOR ELSE v.VALOR END, coalesce(v.HISTORICO, o.OBSERVACAO),
       o.LOCAL, o.SITPED
FROM PEDVENDA o LEFT JOIN PEDVENDAVC v ON v.NUMPED = o.NUMPED
) p LEFT JOIN (
SELECT 'PEDIDO' AS TABELA, c.NUMPED AS NUMPED, c.CONTAEV AS CONTAEV, c.CONTACC AS CONTACC, c.Obra AS Obra,
       1.0 * c.VALOR / nullif((SELECT sum(y.VALOR) FROM PEDIDOCC y WHERE y.NUMPED = c.NUMPED), 0) AS Fator
FROM PEDIDOCC c
UNION ALL
SELECT 'PEDVENDA', c.NUMPED, c.CONTAEV, c.CONTACC, NULL,
       1.0 * c.VALOR / nullif((SELECT sum(y.VALOR) FROM PEDVENDACC y WHERE y.NUMPED = c.NUMPED), 0)
FROM PEDVENDACC c
) c ON c.TABELA = p.TABELA AND c.NUMPED = p.NUMPED;
CREATE VIEW IF NOT EXISTS {s}.PedfinOCls AS
SELECT * FROM PedidosDoFluxo WHERE SITPGTO = 'P';
CREATE VIEW IF NOT EXISTS {s}.PedfinGCls AS
SELECT g.TABELA AS TABELA, g.NUMPED AS NUMPED, g.FLUXO AS FLUXO, g.NUMCAD AS NUMCAD, g.CONTAEV AS CONTAEV,
       g.CONTACC AS CONTACC, g.Obra AS Obra, g.SITPGTO AS SITPGTO, g.TIPO AS TIPO, g.DATAEMI AS DATAEMI,
       g.DATACOMP AS DATACOMP, g.DATAVENC AS DATAVENC, g.DATAPGTO AS DATAPGTO,
       CASE WHEN g.SITPGTO = 'P' THEN g.VALOR * coalesce(s.Aberto, 1) ELSE 0 END AS VALOR, g.VALORPAGO AS VALORPAGO, g.VALPREV AS VALPREV,
       g.HISTORICO AS HISTORICO, g.Local AS Local, g.SITPED AS SITPED
FROM PedidosDoFluxo g LEFT JOIN (
SELECT 'PEDIDO' AS TABELA, a.NUMPED AS NUMPED,
       CASE WHEN sum(a."Valor total") > 0
            THEN CASE WHEN sum(a."Valor faturado") >= sum(a."Valor total") THEN 0.0
                      ELSE 1.0 - 1.0 * sum(a."Valor faturado") / sum(a."Valor total") END
            ELSE 1.0 END AS Aberto
FROM PEDIDOATD a GROUP BY a.NUMPED
UNION ALL
SELECT 'PEDVENDA', a.NUMPED,
       CASE WHEN sum(a."Qtde pedida" * a."Valor unitário") > 0
            THEN CASE WHEN sum(a."Qtde a faturar") <= 0 THEN 0.0
                      ELSE 1.0 * sum(CASE WHEN a."Qtde a faturar" > 0 THEN a."Qtde a faturar" ELSE 0 END * a."Valor unitário")
                           / sum(a."Qtde pedida" * a."Valor unitário") END
            ELSE 1.0 END
FROM PedVendaAtd a GROUP BY a.NUMPED
) s ON s.TABELA = g.TABELA AND s.NUMPED = g.NUMPED;
)sql";

// The cash desks, their entries and one row per closing with what the closing replaced, so that a
// reversal puts back exactly the date and balance the desk had.
const char *const kCaixas = R"sql(
CREATE TABLE IF NOT EXISTS {s}.Caixa (
    idCaixa        INTEGER PRIMARY KEY AUTOINCREMENT,
    Nome           VARCHAR(30) COLLATE PTBR_CI_AI,
    "Responsável"  INT,
    Saldo          NUMERIC(15,2),
    Data           DATETIME,
    ContaTrf       INT
);
CREATE TABLE IF NOT EXISTS {s}.CaixaDocs (
    idCaixaDocs        INTEGER PRIMARY KEY AUTOINCREMENT,
    idCaixa            INT,
    Data               DATETIME,
    Valor              NUMERIC(15,2),
    Tipo               CHAR(1) COLLATE PTBR_CI_AI,
    "Situação"         CHAR(1) COLLATE PTBR_CI_AI,
    "Histórico"        VARCHAR(500) COLLATE PTBR_CI_AI,
    Categoria          VARCHAR(20) COLLATE PTBR_CI_AI,
    "Centro de custo"  VARCHAR(20) COLLATE PTBR_CI_AI,
    Obra               INT,
    idCadastro         INT,
    Documento          VARCHAR(3) COLLATE PTBR_CI_AI,
    "Número"           INT,
    "Série"            VARCHAR(3) COLLATE PTBR_CI_AI,
    Conferido          CHAR(1) COLLATE PTBR_CI_AI,
    Pgto               INT,
    Lcto               INT
);
CREATE INDEX IF NOT EXISTS {s}.CaixaDocs_idCaixa ON CaixaDocs (idCaixa);
CREATE INDEX IF NOT EXISTS {s}.CaixaDocs_Pgto ON CaixaDocs (Pgto);
CREATE TABLE IF NOT EXISTS {s}.CaixaFechamento (
    idCaixaFechamento  INTEGER PRIMARY KEY AUTOINCREMENT,
    idCaixa            INT NOT NULL,
    DataAnterior       DATETIME,
    SaldoAnterior      NUMERIC(15,2),
    Data               DATETIME,
    Saldo              NUMERIC(15,2),
    Pgto               INT,
    Lcto               INT,
    Hora               DATETIME,
    Operador           VARCHAR(128) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.CaixaFechamento_idCaixa ON CaixaFechamento (idCaixa);
CREATE INDEX IF NOT EXISTS {s}.CaixaFechamento_Pgto ON CaixaFechamento (Pgto);
)sql";

// The standard histories the history box of a document suggests.
const char *const kHistoricosPadrao = R"sql(
CREATE TABLE IF NOT EXISTS {s}.LCBA3 (
    NUMHIS      INTEGER PRIMARY KEY AUTOINCREMENT,
    A03_DESHST  VARCHAR(200) COLLATE PTBR_CI_AI
);
)sql";

// The commission tables of the products, a row per function, and the sellers' discount bands:
// the lines of their headers, by the header's code.
// The customers' credits, and the part of each sales order paid with them.
const char *const kCreditosDeClientes = R"sql(
CREATE TABLE IF NOT EXISTS {s}.CREDCLI (
    ID_CREDITO INTEGER PRIMARY KEY AUTOINCREMENT,
    CLIENTE    INT,
    DATA       DATETIME,
    HISTORICO  TEXT COLLATE PTBR_CI_AI,
    VALOR      NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.CREDCLI_CLIENTE ON CREDCLI (CLIENTE, DATA);
CREATE TABLE IF NOT EXISTS {s}.DEBCLIPV (
    PedVenda INT NOT NULL PRIMARY KEY,
    VALOR    NUMERIC(15,2)
);
)sql";

// Each seller's maximum discount on a product group, ahead of the group's own; the products whose
// sale price is typed by hand.
const char *const kDescontoPorVendedorEGrupo = R"sql(
CREATE TABLE IF NOT EXISTS {s}.DescontoPorVendedorEGrupo (
    Vendedor                    INT NOT NULL,
    Grupo                       VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL,
    PercentualMaximoDeDesconto  NUMERIC(15,4),
    PRIMARY KEY (Vendedor, Grupo)
);
CREATE TABLE IF NOT EXISTS {s}.REFDECOR (
    NUMREF            INT NOT NULL PRIMARY KEY,
    "PreçoInformado"  CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'
);
)sql";

// The packagings a sale item goes out in: each a product marked as a packaging, with its weight
// and whether the customer pays for it.
const char *const kEmbalagensDosItens = R"sql(
CREATE TABLE IF NOT EXISTS {s}.docrecitEmb (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Item   INT NOT NULL,
    Embalagem INT,
    Peso      NUMERIC(15,4),
    Cobrado   CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'
);
CREATE INDEX IF NOT EXISTS {s}.docrecitEmb_ID_Item ON docrecitEmb (ID_Item);
)sql";

const char *const kComissoesDeVenda = R"sql(
CREATE TABLE IF NOT EXISTS {s}.TABCOMIS (
    CODIGO    VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL,
    FUNCAO    VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL,
    FORMULA   VARCHAR(3) COLLATE PTBR_CI_AI,
    COMISSAO  NUMERIC(15,4),
    PRIMARY KEY (CODIGO, FUNCAO)
);
CREATE TABLE IF NOT EXISTS {s}.DESCTAB (
    CODIGO    VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL,
    DESCONTO  NUMERIC(15,6) NOT NULL,
    DESCOMIS  NUMERIC(15,4),
    PRIMARY KEY (CODIGO, DESCONTO)
);
)sql";

const char *const kRemessasDePagamento = R"sql(
CREATE TABLE IF NOT EXISTS {s}.gerunibp (
    CODCONTA  INT NOT NULL,
    DATA      DATETIME NOT NULL,
    NUMERO    INT NOT NULL,
    Inicio    DATETIME,
    "Término" DATETIME,
    PRIMARY KEY (CODCONTA, DATA, NUMERO)
);
)sql";

// The bank statement files imported into an account, by the digest of their bytes: the same file
// is never imported twice, wherever it was copied from.
const char *const kArquivosImportadosDiario = R"sql(
CREATE TABLE IF NOT EXISTS {s}.ArquivosImportadosDiario (
    CODCONTA INT NOT NULL,
    Resumo   VARCHAR(64) COLLATE PTBR_CI_AI NOT NULL,
    Nome     VARCHAR(255) COLLATE PTBR_CI_AI,
    Data     DATETIME,
    PRIMARY KEY (CODCONTA, Resumo)
);
)sql";

// The files the data import brought in, by the digest of their bytes and the kind of import:
// a file is imported once, whichever desk runs it and wherever it was copied from.
const char *const kArquivosImportados = R"sql(
CREATE TABLE IF NOT EXISTS {s}.ArquivosImportados (
    Tipo     VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL,
    Resumo   VARCHAR(64) COLLATE PTBR_CI_AI NOT NULL,
    Tabela   VARCHAR(128) COLLATE PTBR_CI_AI,
    Nome     VARCHAR(255) COLLATE PTBR_CI_AI,
    Data     DATETIME,
    Operador VARCHAR(128) COLLATE PTBR_CI_AI,
    PRIMARY KEY (Tipo, Resumo)
);
)sql";

// The titles reported to the credit bureau, one row per title and kind of remittance, and the
// day of each customer's first credit sale, which tells the bureau how long it has been buying.
const char *const kRemessasSerasa = R"sql(
CREATE TABLE IF NOT EXISTS {s}.DadosEnvioSerasa (
    Id                INTEGER PRIMARY KEY AUTOINCREMENT,
    Tabela            VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL,
    Chave             INT NOT NULL,
    DataEnvioPendente DATETIME,
    DataEnvioQuitado  DATETIME,
    Arquivo           VARCHAR(120) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.DadosEnvioSerasa_Titulo ON DadosEnvioSerasa (Tabela, Chave);
CREATE VIEW IF NOT EXISTS {s}.Primeiralctocredito AS
SELECT CLIENTE AS NumCad, min(DATAEMI) AS DatSai FROM DOCREC WHERE CLIENTE IS NOT NULL GROUP BY CLIENTE;
)sql";

const char *const kFaturas = R"sql(
CREATE TABLE IF NOT EXISTS {s}.FATURAPG (
    FATURA INT NOT NULL PRIMARY KEY,
    VALOR  NUMERIC(15,2)
);
CREATE TABLE IF NOT EXISTS {s}.FATURARC (
    FATURA INT NOT NULL PRIMARY KEY,
    VALOR  NUMERIC(15,2)
);
CREATE TABLE IF NOT EXISTS {s}.DOCFING (
    ID                   INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMINT               INT NOT NULL,
    TABELA               VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL,
    VALOR                NUMERIC(15,2),
    FATURA               INT,
    NUMCAD               INT,
    SITPGTO              CHAR(1) COLLATE PTBR_CI_AI,
    DATAPGTO             DATETIME,
    DATAEMI              DATETIME,
    "numint da boleta"   INT,
    "NUMINT do desconto" INT,
    Datasit              DATETIME
);
CREATE INDEX IF NOT EXISTS {s}.DOCFING_NUMINT ON DOCFING (NUMINT);
CREATE INDEX IF NOT EXISTS {s}.DOCFING_FATURA ON DOCFING (FATURA);
CREATE INDEX IF NOT EXISTS {s}.DOCFING_BOLETA ON DOCFING ("numint da boleta");
)sql";

// Cheques: the number of a bank entry becomes text (cheque numbers carry letters), entries are
// grouped under one cheque with its issue date, and the numbers that will not be used again are
// kept as cancelled cheques.
// The rows an older database holds take their number from their key and their date from the entry.
const char *const kCategoriasDoDiario = R"sql(
ALTER TABLE {s}.diaevent ADD COLUMN CODEVENTO INT;
ALTER TABLE {s}.diaevent ADD COLUMN DATALAN DATETIME;
ALTER TABLE {s}.diaevent ADD COLUMN VALEVE NUMERIC(15,2);
UPDATE {s}.diaevent SET CODEVENTO = id, VALEVE = VALOR,
    DATALAN = (SELECT d.DATALAN FROM {s}.DIARIO d WHERE d.NUMLAN = diaevent.NUMLAN);
)sql";

const char *const kChequesDoDiario = R"sql(
ALTER TABLE {s}.DIARIO ADD COLUMN NumeroDoCheque VARCHAR(20) COLLATE PTBR_CI_AI;
UPDATE {s}.DIARIO SET NumeroDoCheque = NUMDOC || '' WHERE NUMDOC IS NOT NULL;
ALTER TABLE {s}.DIARIO DROP COLUMN NUMDOC;
ALTER TABLE {s}.DIARIO RENAME COLUMN NumeroDoCheque TO NUMDOC;
ALTER TABLE {s}.DIARIO ADD COLUMN NUMCHQ INT;
ALTER TABLE {s}.DIARIO ADD COLUMN DATAEMI DATETIME;
CREATE TABLE IF NOT EXISTS {s}.DIACAN (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    EMITIDO   CHAR(1) COLLATE PTBR_CI_AI,
    DATACAN   DATETIME,
    OPERADOR  INT,
    NUMDOC    VARCHAR(20) COLLATE PTBR_CI_AI,
    HISTORICO VARCHAR(100) COLLATE PTBR_CI_AI,
    CODCONTA  VARCHAR(10) COLLATE PTBR_CI_AI,
    DATAEMI   DATETIME,
    CODDOC    VARCHAR(3) COLLATE PTBR_CI_AI,
    VALOR     NUMERIC(15,2)
);
)sql";

// The account of a bank entry and of a cancelled cheque is the account's own number; the
// entries of an account are read by date, a transfer's destination by its origin, a cheque
// by account, document and number. Run again over its own result it changes nothing: the
// number is copied into a new column that then takes the old one's place.
const char *const kContaDoDiarioTroca = R"sql(
DROP TRIGGER IF EXISTS {s}.DIARIO_FechamentoInclusao;
DROP TRIGGER IF EXISTS {s}.DIARIO_FechamentoAlteracao;
DROP TRIGGER IF EXISTS {s}.DIARIO_FechamentoExclusao;
UPDATE {s}.DIARIO SET CodigoDaConta = CAST(CODCONTA AS INTEGER) WHERE trim(CODCONTA) <> '';
UPDATE {s}.DIACAN SET CodigoDaConta = CAST(CODCONTA AS INTEGER) WHERE trim(CODCONTA) <> '';
DROP INDEX IF EXISTS {s}.DIARIO_CODCONTA;
DROP INDEX IF EXISTS {s}.DIACAN_CHEQUE;
ALTER TABLE {s}.DIARIO DROP COLUMN CODCONTA;
ALTER TABLE {s}.DIARIO RENAME COLUMN CodigoDaConta TO CODCONTA;
ALTER TABLE {s}.DIACAN DROP COLUMN CODCONTA;
ALTER TABLE {s}.DIACAN RENAME COLUMN CodigoDaConta TO CODCONTA;
CREATE INDEX IF NOT EXISTS {s}.DIARIO_CODCONTA ON DIARIO (CODCONTA, DATALAN);
CREATE INDEX IF NOT EXISTS {s}.DIARIO_NUMLANORI ON DIARIO (NUMLANORI);
CREATE INDEX IF NOT EXISTS {s}.DIACAN_CHEQUE ON DIACAN (CODCONTA, CODDOC, NUMDOC);
)sql";
const char *const kContaDoDiarioTrocaPostgres = R"sql(
DROP TRIGGER IF EXISTS "DIARIO_Fechamento" ON {s}."DIARIO";
UPDATE {s}."DIARIO" SET "CodigoDaConta" = CAST(NULLIF(btrim("CODCONTA"::text), '') AS integer);
UPDATE {s}."DIACAN" SET "CodigoDaConta" = CAST(NULLIF(btrim("CODCONTA"::text), '') AS integer);
DROP INDEX IF EXISTS {s}."DIARIO_CODCONTA";
DROP INDEX IF EXISTS {s}."DIACAN_CHEQUE";
ALTER TABLE {s}."DIARIO" DROP COLUMN "CODCONTA";
ALTER TABLE {s}."DIARIO" RENAME COLUMN "CodigoDaConta" TO "CODCONTA";
ALTER TABLE {s}."DIACAN" DROP COLUMN "CODCONTA";
ALTER TABLE {s}."DIACAN" RENAME COLUMN "CodigoDaConta" TO "CODCONTA";
CREATE INDEX IF NOT EXISTS "DIARIO_CODCONTA" ON {s}."DIARIO" ("CODCONTA", "DATALAN");
CREATE INDEX IF NOT EXISTS "DIARIO_NUMLANORI" ON {s}."DIARIO" ("NUMLANORI");
CREATE INDEX IF NOT EXISTS "DIACAN_CHEQUE" ON {s}."DIACAN" ("CODCONTA", "CODDOC", "NUMDOC");
)sql";

// The standard file-name expressions of a new account's bank files, which its editor offers,
// as the defaults of the columns that take the old ones' place.
const char *const kExpressaoPagamentoPadrao = "VARCHAR(100) COLLATE PTBR_CI_AI DEFAULT '''PG'' + Código + Data + ''.REM'''";
const char *const kExpressaoCobrancaPadrao = "VARCHAR(100) COLLATE PTBR_CI_AI DEFAULT '''CB'' + Código + Sequencia + ''.REM'''";
const char *const kExpressoesDaConta = R"sql(
UPDATE {s}.CONTA SET ExpressaoPagamentoPadrao = ExpressaoArqPagamento, ExpressaoCobrancaPadrao = "ExpressaoArqCobrança";
ALTER TABLE {s}.CONTA DROP COLUMN ExpressaoArqPagamento;
ALTER TABLE {s}.CONTA RENAME COLUMN ExpressaoPagamentoPadrao TO ExpressaoArqPagamento;
ALTER TABLE {s}.CONTA DROP COLUMN "ExpressaoArqCobrança";
ALTER TABLE {s}.CONTA RENAME COLUMN ExpressaoCobrancaPadrao TO "ExpressaoArqCobrança";
)sql";

const char *const kJournalDoDiario = R"sql(
CREATE INDEX IF NOT EXISTS {s}.LCBA2Hdr_ChaveDiario ON LCBA2Hdr (ChaveDiario);
)sql";

// The collection portfolios of an account: each one's own copies of the account's collection
// settings take the place of the account's for its files when set.
const char *const kCarteirasDeCobranca = R"sql(
CREATE TABLE IF NOT EXISTS {s}.CartCob (
    idCartCob                 INT NOT NULL PRIMARY KEY,
    idCONTA                   INT,
    Descricao                 VARCHAR(60) COLLATE PTBR_CI_AI,
    Identificacao             VARCHAR(20) COLLATE PTBR_CI_AI,
    CodigoCarteira            VARCHAR(1) COLLATE PTBR_CI_AI,
    NumeroCarteira            VARCHAR(3) COLLATE PTBR_CI_AI,
    CodigoRemessa             VARCHAR(2) COLLATE PTBR_CI_AI,
    Instrucao1                VARCHAR(2) COLLATE PTBR_CI_AI,
    Instrucao2                VARCHAR(2) COLLATE PTBR_CI_AI,
    EspecieTitulo             VARCHAR(2) COLLATE PTBR_CI_AI,
    CodigoMoeda               VARCHAR(4) COLLATE PTBR_CI_AI,
    TaxaJuros                 NUMERIC(15,4),
    AgenciaCobradora          VARCHAR(5) COLLATE PTBR_CI_AI,
    SeqGeracao                INT,
    DataUltimoArquivo         DATETIME,
    PastaIntercambioCobranca  VARCHAR(100) COLLATE PTBR_CI_AI,
    "ExpressaoArqCobrança"    VARCHAR(100) COLLATE PTBR_CI_AI,
    "MascaraRetCobrança"      VARCHAR(20) COLLATE PTBR_CI_AI,
    ModeloCobrancaInt         IMAGE,
    "FormatoRetCobrançaInt"   TEXT COLLATE PTBR_CI_AI,
    "ErrosRetCobrançaInt"     TEXT COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.CartCob_idCONTA ON CartCob (idCONTA);
)sql";

// The bank movement closed at PEMPRESA.DataFechamentoBanco takes no write, whoever writes: a row
// dated on or before it is neither added, changed, moved into or out of the closed days, nor
// deleted. The refusal is the database's own message.
const char *const kFechamentoDoDiario = R"sql(
CREATE TRIGGER IF NOT EXISTS {s}.DIARIO_FechamentoInclusao BEFORE INSERT ON DIARIO
FOR EACH ROW WHEN (SELECT max(DataFechamentoBanco) FROM PEMPRESA) IS NOT NULL
BEGIN
    SELECT MovimentacaoBancariaFechada(NEW.DATALAN, (SELECT max(DataFechamentoBanco) FROM PEMPRESA));
END;
CREATE TRIGGER IF NOT EXISTS {s}.DIARIO_FechamentoAlteracao BEFORE UPDATE ON DIARIO
FOR EACH ROW WHEN (SELECT max(DataFechamentoBanco) FROM PEMPRESA) IS NOT NULL
BEGIN
    SELECT MovimentacaoBancariaFechada(OLD.DATALAN, (SELECT max(DataFechamentoBanco) FROM PEMPRESA)),
           MovimentacaoBancariaFechada(NEW.DATALAN, (SELECT max(DataFechamentoBanco) FROM PEMPRESA));
END;
CREATE TRIGGER IF NOT EXISTS {s}.DIARIO_FechamentoExclusao BEFORE DELETE ON DIARIO
FOR EACH ROW WHEN (SELECT max(DataFechamentoBanco) FROM PEMPRESA) IS NOT NULL
BEGIN
    SELECT MovimentacaoBancariaFechada(OLD.DATALAN, (SELECT max(DataFechamentoBanco) FROM PEMPRESA));
END
)sql";
const char *const kFechamentoDoDiarioPostgres = R"sql(
CREATE OR REPLACE FUNCTION {s}."DIARIO_Fechamento"() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    fechamento timestamp;
BEGIN
    SELECT max("DataFechamentoBanco") INTO fechamento FROM {s}."PEMPRESA";
    IF fechamento IS NOT NULL
       AND ((TG_OP <> 'INSERT' AND OLD."DATALAN"::date <= fechamento::date)
            OR (TG_OP <> 'DELETE' AND NEW."DATALAN"::date <= fechamento::date)) THEN
        RAISE EXCEPTION 'Movimentação bancária fechada até %', to_char(fechamento, 'DD/MM/YYYY');
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS "DIARIO_Fechamento" ON {s}."DIARIO";
CREATE TRIGGER "DIARIO_Fechamento" BEFORE INSERT OR UPDATE OR DELETE ON {s}."DIARIO"
FOR EACH ROW EXECUTE FUNCTION {s}."DIARIO_Fechamento"();
)sql";

// The change log: one row per column of a logged table's row that was added ("I", its first
// column), changed ("U", the value before) or deleted ("D", each value it had); the rows one
// login wrote in one second are one event.
const char *const kRegistroDeAlteracoes = R"sql(
CREATE TABLE IF NOT EXISTS {s}.RegTab (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    Data            DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    Tabela          VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL,
    idTabela        INT,
    Campo           VARCHAR(32) COLLATE PTBR_CI_AI NOT NULL,
    Operacao        CHAR(1) COLLATE PTBR_CI_AI NOT NULL,
    Operador        VARCHAR(50) COLLATE PTBR_CI_AI DEFAULT (suser_sname()),
    ValorEmString   VARCHAR(50) COLLATE PTBR_CI_AI,
    ValorEmTexto    TEXT COLLATE PTBR_CI_AI,
    ValorEmBinario  IMAGE
);
CREATE INDEX IF NOT EXISTS {s}.RegTab_Tabela ON RegTab (Tabela, idTabela, ID);
CREATE INDEX IF NOT EXISTS {s}.RegTab_Data ON RegTab (Data);
)sql";
// The deleted rows of a record's details, found by the column that linked them and its value.
const char *const kApagadosDoRegistro = R"sql(
DROP INDEX IF EXISTS {s}.RegTab_Apagados;
CREATE INDEX IF NOT EXISTS {s}.RegTab_Apagados ON RegTab (Tabela, Campo, ValorEmString) WHERE Operacao = 'D';
)sql";
const char *const kApagadosDoRegistroPostgres = R"sql(
DROP INDEX IF EXISTS {s}."RegTab_Apagados";
CREATE INDEX IF NOT EXISTS "RegTab_Apagados" ON {s}."RegTab" ("Tabela", "Campo", "ValorEmString") WHERE "Operacao" = 'D';
)sql";
// PostgreSQL's stamp to the second as well, the statement's time.
const char *const kRegistroDeAlteracoesDataPostgres =
    R"sql(ALTER TABLE {s}."RegTab" ALTER COLUMN "Data" SET DEFAULT CAST(date_trunc('second', statement_timestamp()) AS timestamp(0)))sql";

// The log of the parameter tables (same columns as RegTab; each row holds the value after the
// change, and "B" rows the content a table had when its logging began; names as long as the
// parameter tables' own), and the tables an administrator adds to the business tables' log.
const char *const kRegistroDeVersoes = R"sql(
CREATE TABLE IF NOT EXISTS {s}.RegVer (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    Data            DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    Tabela          VARCHAR(128) COLLATE PTBR_CI_AI NOT NULL,
    idTabela        INT,
    Campo           VARCHAR(128) COLLATE PTBR_CI_AI NOT NULL,
    Operacao        CHAR(1) COLLATE PTBR_CI_AI NOT NULL,
    Operador        VARCHAR(50) COLLATE PTBR_CI_AI DEFAULT (suser_sname()),
    ValorEmString   VARCHAR(50) COLLATE PTBR_CI_AI,
    ValorEmTexto    TEXT COLLATE PTBR_CI_AI,
    ValorEmBinario  IMAGE
);
CREATE INDEX IF NOT EXISTS {s}.RegVer_Tabela ON RegVer (Tabela, idTabela, ID);
CREATE TABLE IF NOT EXISTS {s}.TabelasRegistro (
    Tabela          VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY
);
)sql";
// The program's connections to the company, one row per running copy, kept alive by its
// heartbeat; an administrator asks one to end through Encerrar.
const char *const kConexoesDoPrograma = R"sql(
CREATE TABLE IF NOT EXISTS {s}.ConexoesDoPrograma (
    ID                  INTEGER PRIMARY KEY AUTOINCREMENT,
    Usuario             VARCHAR(128) COLLATE PTBR_CI_AI NOT NULL,
    Computador          VARCHAR(128) COLLATE PTBR_CI_AI NOT NULL,
    Processo            INT NOT NULL,
    ProcessoDoServidor  INT,
    Inicio              DATETIME NOT NULL,
    Batimento           DATETIME NOT NULL,
    Encerrar            CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'
);
)sql";
const char *const kRegistroDeVersoesDataPostgres =
    R"sql(ALTER TABLE {s}."RegVer" ALTER COLUMN "Data" SET DEFAULT CAST(date_trunc('second', statement_timestamp()) AS timestamp(0)))sql";

// The operations log's writer on PostgreSQL: it runs as the log's owner, so an operator adds a
// line through it and never writes RegMov himself.
const char *const kRegistrarMovimentoPostgres = R"sql(
CREATE OR REPLACE FUNCTION {s}."RegistrarMovimento"(hora timestamp, operador text, tipo text, tabela text, complemento text)
RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $registrarmovimento$
INSERT INTO {s}."RegMov" ("Hora", "Operador", "Tipo", "Tabela", "Complemento")
VALUES (COALESCE(hora, LOCALTIMESTAMP), operador, tipo, tabela, complemento)
$registrarmovimento$
)sql";

// The authorisations' log on PostgreSQL: the same way in for an operator as the operations log's.
const char *const kRegistrarAutorizacaoPostgres = R"sql(
CREATE OR REPLACE FUNCTION {s}."RegistrarAutorizacao"(hora timestamp, operador text, autorizador text, direito text, autorizado text,
                                                       motivo text)
RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $registrarautorizacao$
INSERT INTO {s}."RegAutorizacao" ("Hora", "Operador", "Autorizador", "Direito", "Autorizado", "Motivo")
VALUES (COALESCE(hora, LOCALTIMESTAMP), operador, autorizador, direito, autorizado, motivo)
$registrarautorizacao$
)sql";

// The logs' writers again, trusting no operator: his line carries his own name (his operator
// row's spelling of the session's login) and the server's time; only the administrators, who
// log for the operator the program names, pass both.
const char *const kRegistrarMovimentoDoOperadorPostgres = R"sql(
CREATE OR REPLACE FUNCTION {s}."RegistrarMovimento"(hora timestamp, operador text, tipo text, tabela text, complemento text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $registrarmovimento$
BEGIN
    IF NOT (EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = session_user AND (r.rolsuper OR r.rolcreaterole))
            OR EXISTS (SELECT 1 FROM pg_catalog.pg_namespace n WHERE n.oid = '{s}'::regnamespace
                       AND pg_catalog.pg_has_role(session_user, n.nspowner, 'USAGE'))) THEN
        operador := COALESCE((SELECT o."NOME"::text FROM {s}."OPERADOR" o
                              WHERE lower(o."NOME"::text) COLLATE "C" = lower(session_user::text) COLLATE "C" LIMIT 1),
                             session_user::text);
        hora := NULL;
    END IF;
    INSERT INTO {s}."RegMov" ("Hora", "Operador", "Tipo", "Tabela", "Complemento")
    VALUES (COALESCE(hora, LOCALTIMESTAMP), operador, tipo, tabela, complemento);
END
$registrarmovimento$
)sql";
const char *const kRegistrarAutorizacaoDoOperadorPostgres = R"sql(
CREATE OR REPLACE FUNCTION {s}."RegistrarAutorizacao"(hora timestamp, operador text, autorizador text, direito text, autorizado text,
                                                       motivo text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $registrarautorizacao$
BEGIN
    IF NOT (EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = session_user AND (r.rolsuper OR r.rolcreaterole))
            OR EXISTS (SELECT 1 FROM pg_catalog.pg_namespace n WHERE n.oid = '{s}'::regnamespace
                       AND pg_catalog.pg_has_role(session_user, n.nspowner, 'USAGE'))) THEN
        operador := COALESCE((SELECT o."NOME"::text FROM {s}."OPERADOR" o
                              WHERE lower(o."NOME"::text) COLLATE "C" = lower(session_user::text) COLLATE "C" LIMIT 1),
                             session_user::text);
        hora := NULL;
    END IF;
    INSERT INTO {s}."RegAutorizacao" ("Hora", "Operador", "Autorizador", "Direito", "Autorizado", "Motivo")
    VALUES (COALESCE(hora, LOCALTIMESTAMP), operador, autorizador, direito, autorizado, motivo);
END
$registrarautorizacao$
)sql";

// The bank closing date on PostgreSQL: the right checked on the server, by the session's login,
// and the date written as the parameters' owner.
const char *const kAlterarFechamentoBancarioPostgres = R"sql(
CREATE OR REPLACE FUNCTION {s}."AlterarFechamentoBancario"(data timestamp)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $alterarfechamento$
BEGIN
    IF NOT (EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = session_user AND (r.rolsuper OR r.rolcreaterole))
            OR EXISTS (SELECT 1 FROM pg_catalog.pg_namespace n WHERE n.oid = '{s}'::regnamespace
                       AND pg_catalog.pg_has_role(session_user, n.nspowner, 'USAGE'))
            OR EXISTS (SELECT 1 FROM {s}."OPERADOR" o WHERE lower(o."NOME"::text) COLLATE "C" = lower(session_user::text) COLLATE "C"
                       AND (o."SUPER" = 'S' OR EXISTS (SELECT 1 FROM {s}."PERMISS" p WHERE lower(p."Grupo") = lower(o."GRUPO")
                            AND p."Nome" IN ('imnFechamentoBancario', 'immFecharMovimentacaoBancaria'))))) THEN
        RAISE EXCEPTION 'Operador sem permissão para alterar a data do fechamento bancário' USING ERRCODE = '42501';
    END IF;
    UPDATE {s}."PEMPRESA" SET "DataFechamentoBanco" = data;
END
$alterarfechamento$
)sql";

// The chart of accounts: its plans by the day they start, and their accounts.
const char *const kPlanoDeContas = R"sql(
CREATE TABLE IF NOT EXISTS {s}.LCBA1Hdr (
    NUMPLC      INTEGER PRIMARY KEY,
    Data        DATETIME,
    MASCPCONTA  VARCHAR(30) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.LCBA1 (
    NUMPLC      INTEGER NOT NULL,
    A01_CODCTA  VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL,
    A01_DESCTA  VARCHAR(50) COLLATE PTBR_CI_AI,
    A01_CODRED  INT,
    A01_NATCTA  CHAR(1) COLLATE PTBR_CI_AI,
    A01_TIPCTA  CHAR(1) COLLATE PTBR_CI_AI,
    Inativa     DATETIME,
    PRIMARY KEY (NUMPLC, A01_CODCTA)
);
)sql";

// The cost-centre percentages of an account of the chart, by which an entry line on it is split
// when no table is named.
const char *const kRateioDasContas = R"sql(
CREATE TABLE IF NOT EXISTS {s}.RatCCCtb (
    conta       VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL,
    ContaCC     VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL,
    Percentual  NUMERIC(15,4),
    PRIMARY KEY (conta, ContaCC)
);
)sql";

// The chart's opening balances by cost centre, person and partnership, one row per account,
// plan and key; and the account's own cost-centre split kept per plan, since a later plan takes
// the same codes again.
const char *const kSaldosIniciaisDoPlano = R"sql(
CREATE TABLE IF NOT EXISTS {s}.SaldoContaCC (
    ID                  INTEGER PRIMARY KEY AUTOINCREMENT,
    Conta               VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL,
    "Centro de custo"   VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL,
    Saldo               NUMERIC(15,2),
    NUMPLC              INT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.SaldoContaCC_Chave ON SaldoContaCC (NUMPLC, Conta, "Centro de custo");
CREATE TABLE IF NOT EXISTS {s}.SaldoCadastro (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    Conta     VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL,
    Cadastro  INT NOT NULL,
    Saldo     NUMERIC(15,2),
    NUMPLC    INT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.SaldoCadastro_Chave ON SaldoCadastro (NUMPLC, Conta, Cadastro);
CREATE TABLE IF NOT EXISTS {s}.SaldoSCP (
    ID      INTEGER PRIMARY KEY AUTOINCREMENT,
    Conta   VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL,
    NUMPLC  INT NOT NULL,
    SCP     INT NOT NULL,
    Saldo   NUMERIC(15,2)
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.SaldoSCP_Chave ON SaldoSCP (NUMPLC, Conta, SCP);
CREATE TABLE {s}.RatCCCtbPorPlano (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    conta       VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL,
    ContaCC     VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL,
    Percentual  NUMERIC(15,4),
    NUMPLC      INT
);
INSERT INTO {s}.RatCCCtbPorPlano (conta, ContaCC, Percentual, NUMPLC)
SELECT R.conta, R.ContaCC, R.Percentual, (SELECT MAX(C.NUMPLC) FROM {s}.LCBA1 C WHERE C.A01_CODCTA = R.conta)
FROM {s}.RatCCCtb R;
)sql";
const char *const kRateioDasContasPorPlano = R"sql(
CREATE UNIQUE INDEX IF NOT EXISTS {s}.RatCCCtb_Chave ON RatCCCtb (NUMPLC, conta, ContaCC);
)sql";

// The purchase orders the entries point to, with their items.
const char *const kPedidosDeCompra = R"sql(
CREATE TABLE IF NOT EXISTS {s}.PEDIDO (
    NUMPED      INT NOT NULL PRIMARY KEY,
    FORNECEDOR  INT,
    DATAEMI     DATETIME,
    ENTREGA     DATETIME,
    LOCAL       VARCHAR(3) COLLATE PTBR_CI_AI,
    OPERACAO    VARCHAR(3) COLLATE PTBR_CI_AI,
    SITPED      CHAR(1) COLLATE PTBR_CI_AI,
    Tipo        VARCHAR(10) COLLATE PTBR_CI_AI,
    PAGAR       NUMERIC(15,2)
);
CREATE TABLE IF NOT EXISTS {s}.Pedidoit (
    ID_ITEM     INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMPED      INT NOT NULL REFERENCES PEDIDO (NUMPED) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    NUMREF      INT,
    COMPLEMENT  VARCHAR(60) COLLATE PTBR_CI_AI,
    LOCALIT     VARCHAR(3) COLLATE PTBR_CI_AI,
    QTDE        NUMERIC(15,4),
    Valor       NUMERIC(15,6),
    IPI         NUMERIC(15,6)
);
CREATE INDEX IF NOT EXISTS {s}.Pedidoit_NUMPED ON Pedidoit (NUMPED);
)sql";

// The fiscal-book rows of the financial documents in their least form, read by the former
// books (FDocfinRegFisNova builds its own blocks): one row per document and CFOP of its items
// (the document's own CFOP and value when it has none), ICMS from each item's base and aliquot,
// IPI and the block's value from its quantity. The registration's state lives in the other
// database: whoever reads joins it.
const char *const kDocFinRegFis = R"sql(
CREATE VIEW IF NOT EXISTS {s}.DocFinRegFis AS
SELECT CASE WHEN d.TIPMOV = 'S' THEN 'Saída' ELSE 'Entrada' END AS MOVIMENTO, coalesce(d.FILIAL, l.FILIAL) AS FILIAL,
       'DOCPAG' AS Tabela, d.NUMINT AS Chave, d.NUMINT AS NUMINT, coalesce(d.DATENT, d.DATAEMI) AS DATMOV, d.DATAEMI AS DATAEMI,
       d.CODDOC AS CODDOC, d.SERDOC AS SERDOC, d.NUMDOC AS NUMDOC, d.FORNECEDOR AS NUMCAD, coalesce(i.CODFIS, d.CODFIS) AS CODFIS,
       coalesce(i.AliqICMS, 0) AS AliqICMS, coalesce(i.BASECALC, 0) AS BASECALC, coalesce(i.ICM, 0) AS ICM,
       coalesce(i.BaseIPI, 0) AS BaseIPI, coalesce(i.IPI, 0) AS IPI, coalesce(i.ISENTASIPI, 0) AS ISENTASIPI,
       coalesce(i.OUTRASIPI, 0) AS OUTRASIPI, coalesce(i.Valor, d.VALORLCTO) AS Valorlcto,
       coalesce(i.Valor, d.VALORLCTO) AS VALORCONTABILbloco, d.VALORLCTO AS VALORCONTABILTOTAL,
       d.CODOBS AS CODOBS, d.CODOBSIPI AS CODOBSIPI, 'DOCPAG' AS Bloco,
       CASE WHEN d.SITPGTO = 'C' THEN 'Cancelado' ELSE 'Ativo' END AS "Situação", d.Tipo AS Tipo, d.SITPGTO AS SITPGTO
FROM DOCPAG d
LEFT JOIN LOCAL l ON l.LOCAL = d.LOCAL
LEFT JOIN (SELECT e.NUMINT, e.CODFIS, max(e.ALIQICMS) AS AliqICMS, sum(coalesce(e.BASECALC, 0)) AS BASECALC,
                  sum(coalesce(e.BASECALC, 0) * coalesce(e.ALIQICMS, 0) / 100.0) AS ICM, sum(coalesce(e.BASEIPI, 0)) AS BaseIPI,
                  sum(coalesce(e.QTDE, 0) * coalesce(e.IPI, 0)) AS IPI, sum(coalesce(e.ISENTASIPI, 0)) AS ISENTASIPI,
                  sum(coalesce(e.OUTRASIPI, 0)) AS OUTRASIPI,
                  sum(coalesce(e.QTDE, 0) * (coalesce(e.VALOR, 0) + coalesce(e.IPI, 0))) AS Valor
           FROM DOCPAGIT e
           WHERE coalesce(e.Componente, 'N') <> 'S'
           GROUP BY e.NUMINT, e.CODFIS) i ON i.NUMINT = d.NUMINT
UNION ALL
SELECT CASE WHEN d.TIPMOV = 'E' THEN 'Entrada' ELSE 'Saída' END AS MOVIMENTO, coalesce(d.FILIAL, l.FILIAL) AS FILIAL,
       'DOCREC' AS Tabela, d.NUMINT AS Chave, d.NUMINT AS NUMINT, coalesce(d.DATSAI, d.DATAEMI) AS DATMOV, d.DATAEMI AS DATAEMI,
       d.CODDOC AS CODDOC, d.SERDOC AS SERDOC, d.NUMDOC AS NUMDOC, d.CLIENTE AS NUMCAD, coalesce(i.CODFIS, d.CODFIS) AS CODFIS,
       coalesce(i.AliqICMS, 0) AS AliqICMS, coalesce(i.BASECALC, 0) AS BASECALC, coalesce(i.ICM, 0) AS ICM,
       coalesce(i.BaseIPI, 0) AS BaseIPI, coalesce(i.IPI, 0) AS IPI, coalesce(i.ISENTASIPI, 0) AS ISENTASIPI,
       coalesce(i.OUTRASIPI, 0) AS OUTRASIPI, coalesce(i.Valor, d.VALORLCTO) AS Valorlcto,
       coalesce(i.Valor, d.VALORLCTO) AS VALORCONTABILbloco, d.VALORLCTO AS VALORCONTABILTOTAL,
       d.CODOBS AS CODOBS, d.CODOBSIPI AS CODOBSIPI, 'DOCREC' AS Bloco,
       CASE WHEN d.SITPGTO = 'C' THEN 'Cancelado' ELSE 'Ativo' END AS "Situação", d.Tipo AS Tipo, d.SITPGTO AS SITPGTO
FROM DOCREC d
LEFT JOIN LOCAL l ON l.LOCAL = d.LOCAL
LEFT JOIN (SELECT e.NUMINT, e.CODFIS, max(e.ALIQICMS) AS AliqICMS, sum(coalesce(e.BASECALC, 0)) AS BASECALC,
                  sum(coalesce(e.BASECALC, 0) * coalesce(e.ALIQICMS, 0) / 100.0) AS ICM, sum(coalesce(e.BASEIPI, 0)) AS BaseIPI,
                  sum(coalesce(e.QTDE, 0) * coalesce(e.IPI, 0)) AS IPI, sum(coalesce(e.ISENTASIPI, 0)) AS ISENTASIPI,
                  sum(coalesce(e.OUTRASIPI, 0)) AS OUTRASIPI,
                  sum(coalesce(e.QTDE, 0) * (coalesce(e.VALOR, 0) + coalesce(e.IPI, 0))) AS Valor
           FROM DOCRECIT e
           WHERE coalesce(e.Componente, 'N') <> 'S'
           GROUP BY e.NUMINT, e.CODFIS) i ON i.NUMINT = d.NUMINT;
)sql";

// The financial position of each customer and supplier that their lookups show. A sale or a
// purchase is a document of the person that is not cancelled, internal, a forecast, a standard,
// an advance or a credit (nor, on the payable side, a payable generated for another document).
// A title is the document's first instalment (its own VALOR) or one of its instalment rows; it is
// late when it was settled after its due date or is still pending past it. Written with the
// server functions the translator installs on every handle.
const char *const kPosicaoFinanceira = R"sql(
CREATE VIEW IF NOT EXISTS {s}.POSICAOFINANCEIRACliente AS
WITH Vendas AS (
    SELECT d.NUMINT, d.CLIENTE AS Pessoa, d.DATAEMI, d.VALORLCTO,
           CASE WHEN NOT EXISTS (SELECT 1 FROM DOCRECVC v WHERE v.NUMINT = d.NUMINT)
                 AND tsql_datediff('day', d.DATAEMI, coalesce(d.DATAVENC, d.DATAEMI)) <= 0 THEN 1 ELSE 0 END AS AVista
    FROM DOCREC d
    WHERE d.CLIENTE IS NOT NULL AND coalesce(d.SITPGTO, 'P') NOT IN ('C', 'I')
      AND coalesce(d.Tipo, 'Comum') NOT IN ('Previsão', 'Padrão', 'Adiantamento', 'Credito')
), Titulos AS (
    SELECT d.Pessoa, m.DATAVENC, m.VALOR, m.DATAPGTO, m.SITPGTO
    FROM Vendas d JOIN DOCREC m ON m.NUMINT = d.NUMINT
    WHERE coalesce(m.VALOR, 0) > 0
    UNION ALL
    SELECT d.Pessoa, v.DATAVENC, v.VALOR, v.DATAPGTO, v.SITPGTO
    FROM Vendas d JOIN DOCRECVC v ON v.NUMINT = d.NUMINT
), Atrasos AS (
    SELECT Pessoa, DATAVENC, VALOR,
           tsql_datediff('day', DATAVENC, CASE WHEN SITPGTO = 'Q' THEN coalesce(DATAPGTO, DATAVENC) ELSE getdate() END) AS Dias
    FROM Titulos
    WHERE DATAVENC IS NOT NULL AND coalesce(SITPGTO, 'P') IN ('P', 'Q')
)
SELECT c.CLIENTE AS Cliente,
       (SELECT DATAEMI FROM Vendas WHERE Pessoa = c.CLIENTE ORDER BY DATAEMI, NUMINT LIMIT 1) AS "Primeira Venda",
       (SELECT VALORLCTO FROM Vendas WHERE Pessoa = c.CLIENTE ORDER BY DATAEMI, NUMINT LIMIT 1) AS "Valor Primeira Venda",
       (SELECT DATAEMI FROM Vendas WHERE Pessoa = c.CLIENTE ORDER BY DATAEMI DESC, NUMINT DESC LIMIT 1) AS "Última Venda",
       (SELECT VALORLCTO FROM Vendas WHERE Pessoa = c.CLIENTE ORDER BY DATAEMI DESC, NUMINT DESC LIMIT 1) AS "Valor última Venda",
       (SELECT DATAEMI FROM Vendas WHERE Pessoa = c.CLIENTE ORDER BY VALORLCTO DESC, DATAEMI DESC, NUMINT DESC LIMIT 1) AS "Data maior Venda",
       (SELECT VALORLCTO FROM Vendas WHERE Pessoa = c.CLIENTE ORDER BY VALORLCTO DESC, DATAEMI DESC, NUMINT DESC LIMIT 1) AS "Maior Venda",
       (SELECT DATAVENC FROM Atrasos WHERE Pessoa = c.CLIENTE AND Dias > 0 ORDER BY Dias DESC, VALOR DESC, DATAVENC LIMIT 1) AS "Data maior atraso",
       (SELECT Dias FROM Atrasos WHERE Pessoa = c.CLIENTE AND Dias > 0 ORDER BY Dias DESC, VALOR DESC, DATAVENC LIMIT 1) AS "Dias do maior atraso",
       (SELECT VALOR FROM Atrasos WHERE Pessoa = c.CLIENTE AND Dias > 0 ORDER BY Dias DESC, VALOR DESC, DATAVENC LIMIT 1) AS "Maior atraso",
       (SELECT count(*) FROM Vendas WHERE Pessoa = c.CLIENTE AND AVista = 1) AS "Vendas a vista",
       (SELECT coalesce(sum(VALORLCTO), 0) FROM Vendas WHERE Pessoa = c.CLIENTE AND AVista = 1) AS "Valor Vendas a vista",
       (SELECT count(*) FROM Vendas WHERE Pessoa = c.CLIENTE AND AVista = 0) AS "Vendas a prazo",
       (SELECT coalesce(sum(VALORLCTO), 0) FROM Vendas WHERE Pessoa = c.CLIENTE AND AVista = 0) AS "Valor Vendas a prazo",
       (SELECT count(*) FROM Atrasos WHERE Pessoa = c.CLIENTE AND Dias > 0) AS Atrasos
FROM CLIENTE c;
CREATE VIEW IF NOT EXISTS {s}.POSICAOFINANCEIRAFORNECEDOR AS
WITH Compras AS (
    SELECT d.NUMINT, d.FORNECEDOR AS Pessoa, d.DATAEMI, d.VALORLCTO,
           CASE WHEN NOT EXISTS (SELECT 1 FROM DOCPAGVC v WHERE v.NUMINT = d.NUMINT)
                 AND tsql_datediff('day', d.DATAEMI, coalesce(d.DATAVENC, d.DATAEMI)) <= 0 THEN 1 ELSE 0 END AS AVista
    FROM DOCPAG d
    WHERE d.FORNECEDOR IS NOT NULL AND coalesce(d.SITPGTO, 'P') NOT IN ('C', 'I')
      AND coalesce(d.Tipo, 'Comum') NOT IN ('Previsão', 'Padrão', 'Adiantamento', 'Credito')
      AND d.DespesaPag IS NULL AND d.DespesaRec IS NULL
), Titulos AS (
    SELECT d.Pessoa, m.DATAVENC, m.VALOR, m.DATAPGTO, m.SITPGTO
    FROM Compras d JOIN DOCPAG m ON m.NUMINT = d.NUMINT
    WHERE coalesce(m.VALOR, 0) > 0
    UNION ALL
    SELECT d.Pessoa, v.DATAVENC, v.VALOR, v.DATAPGTO, v.SITPGTO
    FROM Compras d JOIN DOCPAGVC v ON v.NUMINT = d.NUMINT
), Atrasos AS (
    SELECT Pessoa, DATAVENC, VALOR,
           tsql_datediff('day', DATAVENC, CASE WHEN SITPGTO = 'Q' THEN coalesce(DATAPGTO, DATAVENC) ELSE getdate() END) AS Dias
    FROM Titulos
    WHERE DATAVENC IS NOT NULL AND coalesce(SITPGTO, 'P') IN ('P', 'Q')
)
SELECT f.FORNECEDOR AS Fornecedor,
       (SELECT DATAEMI FROM Compras WHERE Pessoa = f.FORNECEDOR ORDER BY DATAEMI, NUMINT LIMIT 1) AS "Primeira compra",
       (SELECT VALORLCTO FROM Compras WHERE Pessoa = f.FORNECEDOR ORDER BY DATAEMI, NUMINT LIMIT 1) AS "Valor Primeira compra",
       (SELECT DATAEMI FROM Compras WHERE Pessoa = f.FORNECEDOR ORDER BY DATAEMI DESC, NUMINT DESC LIMIT 1) AS "Última compra",
       (SELECT VALORLCTO FROM Compras WHERE Pessoa = f.FORNECEDOR ORDER BY DATAEMI DESC, NUMINT DESC LIMIT 1) AS "Valor última compra",
       (SELECT DATAEMI FROM Compras WHERE Pessoa = f.FORNECEDOR ORDER BY VALORLCTO DESC, DATAEMI DESC, NUMINT DESC LIMIT 1) AS "Data maior compra",
       (SELECT VALORLCTO FROM Compras WHERE Pessoa = f.FORNECEDOR ORDER BY VALORLCTO DESC, DATAEMI DESC, NUMINT DESC LIMIT 1) AS "Maior compra",
       (SELECT DATAVENC FROM Atrasos WHERE Pessoa = f.FORNECEDOR AND Dias > 0 ORDER BY Dias DESC, VALOR DESC, DATAVENC LIMIT 1) AS "Data maior atraso",
       (SELECT Dias FROM Atrasos WHERE Pessoa = f.FORNECEDOR AND Dias > 0 ORDER BY Dias DESC, VALOR DESC, DATAVENC LIMIT 1) AS "Dias do maior atraso",
       (SELECT VALOR FROM Atrasos WHERE Pessoa = f.FORNECEDOR AND Dias > 0 ORDER BY Dias DESC, VALOR DESC, DATAVENC LIMIT 1) AS "Maior atraso",
       (SELECT count(*) FROM Compras WHERE Pessoa = f.FORNECEDOR AND AVista = 1) AS "Compras a vista",
       (SELECT coalesce(sum(VALORLCTO), 0) FROM Compras WHERE Pessoa = f.FORNECEDOR AND AVista = 1) AS "Valor compras a vista",
       (SELECT count(*) FROM Compras WHERE Pessoa = f.FORNECEDOR AND AVista = 0) AS "Compras a prazo",
       (SELECT coalesce(sum(VALORLCTO), 0) FROM Compras WHERE Pessoa = f.FORNECEDOR AND AVista = 0) AS "Valor compras a prazo",
       (SELECT count(*) FROM Atrasos WHERE Pessoa = f.FORNECEDOR AND Dias > 0) AS Atrasos
FROM FORNEC f;
)sql";

// The tables the tax routines read: the monthly IRRF table by validity (its reduction's
// figures dated with it), the municipal ISS of products, the CBS/IBS classification codes and
// the operation indicators, and the two rule tables behind the database's functions of a
// product's ICMS data and of its CST exceptions by CFOP (a rule names a product, a group or
// neither; a state, a CFOP or an application "*" stands for any).
const char *const kTabelasDosTributos = R"sql(
CREATE TABLE IF NOT EXISTS {s}.TabIRRF (
    "Vigência"               DATETIME NOT NULL PRIMARY KEY,
    "DeduçãoSimplificada"    NUMERIC(15,2),
    Dependente               NUMERIC(15,2),
    LimiteIsento             NUMERIC(15,2),
    LimiteFaixa1             NUMERIC(15,2),
    PercFaixa1               NUMERIC(15,4),
    DedFaixa1                NUMERIC(15,2),
    LimiteFaixa2             NUMERIC(15,2),
    PercFaixa2               NUMERIC(15,4),
    DedFaixa2                NUMERIC(15,2),
    LimiteFaixa3             NUMERIC(15,2),
    PercFaixa3               NUMERIC(15,4),
    DedFaixa3                NUMERIC(15,2),
    PercSup                  NUMERIC(15,4),
    DedSup                   NUMERIC(15,2),
    "ReduçãoParcelaFixa"     NUMERIC(15,2) DEFAULT 978.61,
    "ReduçãoFator"           NUMERIC(15,6) DEFAULT 0.133145,
    "ReduçãoLimiteIsento"    NUMERIC(15,2) DEFAULT 5000,
    "ReduçãoLimite"          NUMERIC(15,2) DEFAULT 7350
);
CREATE TABLE IF NOT EXISTS {s}.ISSRefMunicipio (
    NUMREF     INT NOT NULL,
    UF         VARCHAR(2) COLLATE PTBR_CI_AI NOT NULL,
    Cidade     VARCHAR(60) COLLATE PTBR_CI_AI NOT NULL,
    ISS        NUMERIC(15,4),
    "Redução"  NUMERIC(15,4),
    PRIMARY KEY (NUMREF, UF, Cidade)
);
CREATE TABLE IF NOT EXISTS {s}.cClassTrib (
    cClassTrib  VARCHAR(6) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    Descricao   VARCHAR(250) COLLATE PTBR_CI_AI,
    pRedCBS     NUMERIC(15,4),
    pRedIBS     NUMERIC(15,4)
);
CREATE TABLE IF NOT EXISTS {s}.IndOP (
    CODIGO      VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    Descricao   VARCHAR(250) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}."RegraICMSProduto" (
    ID                        INTEGER PRIMARY KEY AUTOINCREMENT,
    Numref                    INT,
    TipRef                    VARCHAR(20) COLLATE PTBR_CI_AI,
    UFOrigem                  VARCHAR(2) COLLATE PTBR_CI_AI NOT NULL DEFAULT '*',
    UFDestino                 VARCHAR(2) COLLATE PTBR_CI_AI NOT NULL DEFAULT '*',
    "Aplicação"               VARCHAR(1) COLLATE PTBR_CI_AI NOT NULL DEFAULT '*',
    CST                       VARCHAR(2) COLLATE PTBR_CI_AI,
    "AlíquotaICMS"            NUMERIC(15,4),
    "ReduçãoBase"             NUMERIC(15,4),
    MVA                       NUMERIC(15,4),
    FEM                       NUMERIC(15,4),
    CSOSN                     VARCHAR(3) COLLATE PTBR_CI_AI,
    AliquotaCargaTributaria   NUMERIC(15,4),
    PMPF                      NUMERIC(15,4),
    cBenef                    VARCHAR(10) COLLATE PTBR_CI_AI,
    "AlíquotaICMSST"          NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}."RegraICMSProduto_Numref" ON "RegraICMSProduto" (Numref);
CREATE TABLE IF NOT EXISTS {s}."RegraCSTExcecao" (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    Numref      INT,
    TipRef      VARCHAR(20) COLLATE PTBR_CI_AI,
    CFOP        VARCHAR(4) COLLATE PTBR_CI_AI NOT NULL DEFAULT '*',
    eRemessa    VARCHAR(1) COLLATE PTBR_CI_AI NOT NULL DEFAULT '*',
    CSTIPI      VARCHAR(2) COLLATE PTBR_CI_AI,
    CSTPIS      VARCHAR(2) COLLATE PTBR_CI_AI,
    CSTCOFINS   VARCHAR(2) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."RegraCSTExcecao_Numref" ON "RegraCSTExcecao" (Numref);
)sql";
// What the save's follow-up reads and writes beside the document: the generation state of its
// electronic notes, the budgets whose items are separated by entries, the payment released by
// the purchase order and the average cost of each product per local and day.
const char *const kAposGravarDocumento = R"sql(
CREATE TABLE IF NOT EXISTS {s}.LoteEnvioNFE (
    ID_DadosNFE    INT NOT NULL PRIMARY KEY,
    StatusInterno  VARCHAR(2) COLLATE PTBR_CI_AI,
    Motivo         VARCHAR(250) COLLATE PTBR_CI_AI,
    Chave          VARCHAR(44) COLLATE PTBR_CI_AI,
    Recibo         VARCHAR(20) COLLATE PTBR_CI_AI,
    DataRecibo     DATETIME
);
CREATE TABLE IF NOT EXISTS {s}."Orçamentoit" (
    Id_item          INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMORC           INT NOT NULL,
    NUMREF           INT,
    QTDE             NUMERIC(15,4),
    VALORVENDA       NUMERIC(15,6),
    QTDESeparada     NUMERIC(15,4),
    UltQtdeSeparada  NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}."Orçamentoit_NUMORC" ON "Orçamentoit" (NUMORC);
CREATE TABLE IF NOT EXISTS {s}."Orçamentodev" (
    ID      INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMORC  INT NOT NULL,
    DATA    DATETIME
);
CREATE TABLE IF NOT EXISTS {s}."OrçamentoDevIt" (
    ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Devolucao   INT NOT NULL REFERENCES "Orçamentodev" (ID) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    Id_item        INT NOT NULL,
    QtdeDevolvida  NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}."OrçamentoDevIt_Id_item" ON "OrçamentoDevIt" (Id_item);
CREATE TABLE IF NOT EXISTS {s}.CustoMedioLocal (
    LOCAL       VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    NUMREF      INT NOT NULL,
    DATA        DATETIME NOT NULL,
    Saldo       NUMERIC(15,4),
    CustoMedio  NUMERIC(15,6),
    PRIMARY KEY (LOCAL, NUMREF, DATA)
);
CREATE INDEX IF NOT EXISTS {s}.DOCPAGIT_NUMREF ON DOCPAGIT (NUMREF);
CREATE INDEX IF NOT EXISTS {s}.DOCRECIT_NUMREF ON DOCRECIT (NUMREF);
)sql";
}

// The fleet's vehicles with their equipment codes and models, and the tyres' history, which
// the document editor reads for fuelling, lubrication and tyre sales.
constexpr const char *kFrotaDoDocumento = R"sql(
CREATE TABLE IF NOT EXISTS {s}.MODELOSM (
    CODIGO     VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCRICAO  VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}."Veículo" (
    "Veículo"         INT NOT NULL PRIMARY KEY,
    "Descrição"       VARCHAR(60) COLLATE PTBR_CI_AI,
    MODELO            VARCHAR(10) COLLATE PTBR_CI_AI,
    Tipo              VARCHAR(20) COLLATE PTBR_CI_AI,
    Marca             VARCHAR(30) COLLATE PTBR_CI_AI,
    Placa             VARCHAR(8) COLLATE PTBR_CI_AI,
    UFPlaca           CHAR(2) COLLATE PTBR_CI_AI,
    UnidadeMedidor    CHAR(1) COLLATE PTBR_CI_AI,
    CentroDeCusto     VARCHAR(20) COLLATE PTBR_CI_AI,
    "AnoFabricação"   INT,
    AnoModelo         INT,
    CidadePlaca       VARCHAR(60) COLLATE PTBR_CI_AI,
    Chassi            VARCHAR(30) COLLATE PTBR_CI_AI,
    Cor               VARCHAR(20) COLLATE PTBR_CI_AI,
    "Proprietário"    INT,
    Filial            VARCHAR(3) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.EQUIPSM (
    "Veículo"  INT NOT NULL PRIMARY KEY REFERENCES "Veículo" ("Veículo"),
    PREFIXO    VARCHAR(10) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.PneuHis (
    Id         INT NOT NULL PRIMARY KEY,
    Pneu       INT,
    "Data"     DATETIME,
    NotaVenda  INT
);
)sql";

// The situations documents are given in batches, the batches (CRD) and the history of each
// document that changed situation.
// The stock settings of a product in a local, the products a compartment model takes with the
// quantity each holds, and the sale prices of the products from a date and a quantity on.
constexpr const char *kEstoqueDosLocais = R"sql(
CREATE TABLE IF NOT EXISTS {s}.Estloc (
    LOCAL   VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    NUMREF  INT NOT NULL,
    Estmin  NUMERIC(15,4),
    RESSUP  NUMERIC(15,4),
    PRIMARY KEY (LOCAL, NUMREF)
);
CREATE TABLE IF NOT EXISTS {s}.COMPARTMODCP (
    ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    Id_COMPARTMOD  INT NOT NULL,
    NUMREF         INT NOT NULL,
    Qtde           NUMERIC(15,4)
);
CREATE TABLE IF NOT EXISTS {s}.PRECOVENDA (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMREF   INT NOT NULL,
    DATA     DATETIME NOT NULL,
    QTDEMIN  NUMERIC(15,4) DEFAULT 0,
    PRECO    NUMERIC(15,4)
);
)sql";

constexpr const char *kSituacoesDosDocumentos = R"sql(
CREATE TABLE IF NOT EXISTS {s}.SITUACAO (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    CODIGO       VARCHAR(10) COLLATE PTBR_CI_AI,
    "Descrição"  VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.CRD (
    Id            INTEGER PRIMARY KEY AUTOINCREMENT,
    "Situação"    INT,
    Data          DATETIME,
    Local         VARCHAR(3) COLLATE PTBR_CI_AI,
    "Observação"  VARCHAR(255) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.HistoricoSituacao (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    Numint      INT,
    Documento   VARCHAR(3) COLLATE PTBR_CI_AI,
    Numero      INT,
    Fornecedor  INT,
    Nome        VARCHAR(100) COLLATE PTBR_CI_AI,
    Vencimento  DATETIME,
    Valor       NUMERIC(15,2),
    Data        DATETIME,
    "Situação"  INT,
    Tabela      VARCHAR(100) COLLATE PTBR_CI_AI,
    IdTabela    INT,
    Lote        INT,
    CRD         INT,
    Local       VARCHAR(3) COLLATE PTBR_CI_AI,
    Operador    VARCHAR(30) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.HistoricoSituacao_CRD ON HistoricoSituacao (CRD);
)sql";

// The small registers beside the documents: the classes of the works' expenses, and the figures
// of the ICMS and IPI books that no document carries, per branch and period.
const char *const kRegistrosFiscaisEDespesas = R"sql(
CREATE TABLE IF NOT EXISTS {s}."DespesaCls" (
    "Código"     VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(60) COLLATE PTBR_CI_AI,
    Tipo         VARCHAR(30) COLLATE PTBR_CI_AI,
    Conta        VARCHAR(20) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.DadosAdicionaisICMS (
    Filial                       VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    DataInicial                  DATETIME NOT NULL,
    DataFinal                    DATETIME NOT NULL,
    OutrosDebitosHistorico1      VARCHAR(60) COLLATE PTBR_CI_AI,
    OutrosDebitosHistorico2      VARCHAR(60) COLLATE PTBR_CI_AI,
    OutrosDebitosValor1          NUMERIC(15,2),
    OutrosDebitosValor2          NUMERIC(15,2),
    EstornosCreditosHistorico1   VARCHAR(60) COLLATE PTBR_CI_AI,
    EstornosCreditosHistorico2   VARCHAR(60) COLLATE PTBR_CI_AI,
    EstornosCreditosValor1       NUMERIC(15,2),
    EstornosCreditosValor2       NUMERIC(15,2),
    OutrosCreditosHistorico1     VARCHAR(60) COLLATE PTBR_CI_AI,
    OutrosCreditosHistorico2     VARCHAR(60) COLLATE PTBR_CI_AI,
    OutrosCreditosValor1         NUMERIC(15,2),
    OutrosCreditosValor2         NUMERIC(15,2),
    EstornosDebitosHistorico1    VARCHAR(60) COLLATE PTBR_CI_AI,
    EstornosDebitosHistorico2    VARCHAR(60) COLLATE PTBR_CI_AI,
    EstornosDebitosValor1        NUMERIC(15,2),
    EstornosDebitosValor2        NUMERIC(15,2),
    SaldoCredorPeriodoAnterior   NUMERIC(15,2),
    DeducoesHistorico1           VARCHAR(60) COLLATE PTBR_CI_AI,
    DeducoesHistorico2           VARCHAR(60) COLLATE PTBR_CI_AI,
    DeducoesValor1               NUMERIC(15,2),
    DeducoesValor2               NUMERIC(15,2),
    NumeroDAE1                   VARCHAR(20) COLLATE PTBR_CI_AI,
    NumeroDAE2                   VARCHAR(20) COLLATE PTBR_CI_AI,
    NumeroDAE3                   VARCHAR(20) COLLATE PTBR_CI_AI,
    DataDAE1                     DATETIME,
    DataDAE2                     DATETIME,
    DataDAE3                     DATETIME,
    ValorDAE1                    NUMERIC(15,2),
    ValorDAE2                    NUMERIC(15,2),
    ValorDAE3                    NUMERIC(15,2),
    OrgaoDAE1                    VARCHAR(40) COLLATE PTBR_CI_AI,
    OrgaoDAE2                    VARCHAR(40) COLLATE PTBR_CI_AI,
    OrgaoDAE3                    VARCHAR(40) COLLATE PTBR_CI_AI,
    DataEntregaDAPI              DATETIME,
    LocalEntregaDAPI             VARCHAR(40) COLLATE PTBR_CI_AI,
    Observacao                   TEXT,
    PRIMARY KEY (Filial, DataInicial, DataFinal)
);
CREATE TABLE IF NOT EXISTS {s}.DadosAdicionaisIPI (
    Filial                       VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    DataInicial                  DATETIME NOT NULL,
    DataFinal                    DATETIME NOT NULL,
    OutrosDebitosHistorico1      VARCHAR(60) COLLATE PTBR_CI_AI,
    OutrosDebitosHistorico2      VARCHAR(60) COLLATE PTBR_CI_AI,
    OutrosDebitosValor1          NUMERIC(15,2),
    OutrosDebitosValor2          NUMERIC(15,2),
    EstornosCreditosHistorico1   VARCHAR(60) COLLATE PTBR_CI_AI,
    EstornosCreditosHistorico2   VARCHAR(60) COLLATE PTBR_CI_AI,
    EstornosCreditosValor1       NUMERIC(15,2),
    EstornosCreditosValor2       NUMERIC(15,2),
    RessarcimentoCreditos        NUMERIC(15,2),
    RedEntMercNacionalValor      NUMERIC(15,2),
    RedEntMercExternoValor       NUMERIC(15,2),
    OutrosCreditosHistorico1     VARCHAR(60) COLLATE PTBR_CI_AI,
    OutrosCreditosHistorico2     VARCHAR(60) COLLATE PTBR_CI_AI,
    OutrosCreditosValor1         NUMERIC(15,2),
    OutrosCreditosValor2         NUMERIC(15,2),
    EstornosDebitosHistorico1    VARCHAR(60) COLLATE PTBR_CI_AI,
    EstornosDebitosHistorico2    VARCHAR(60) COLLATE PTBR_CI_AI,
    EstornosDebitosValor1        NUMERIC(15,2),
    EstornosDebitosValor2        NUMERIC(15,2),
    SaldoCredorPeriodoAnterior   NUMERIC(15,2),
    SaldoDevedorDec1             INT,
    SaldoDevedorDec2             INT,
    SaldoDevedorDec3             INT,
    SaldoDevedorDec4             INT,
    SaldoDevedorDec5             INT,
    SaldoDevedorDec6             INT,
    SaldoDevedorVencimento1      DATETIME,
    SaldoDevedorVencimento2      DATETIME,
    SaldoDevedorVencimento3      DATETIME,
    SaldoDevedorVencimento4      DATETIME,
    SaldoDevedorVencimento5      DATETIME,
    SaldoDevedorVencimento6      DATETIME,
    SaldoDevedorValor1           NUMERIC(15,2),
    SaldoDevedorValor2           NUMERIC(15,2),
    SaldoDevedorValor3           NUMERIC(15,2),
    SaldoDevedorValor4           NUMERIC(15,2),
    SaldoDevedorValor5           NUMERIC(15,2),
    SaldoDevedorValor6           NUMERIC(15,2),
    Observacoes                  TEXT,
    PRIMARY KEY (Filial, DataInicial, DataFinal)
);
)sql";

// The construction works and their readjustment notices.
const char *const kObras = R"sql(
CREATE TABLE IF NOT EXISTS {s}.Obra (
    "Número"                 INT NOT NULL PRIMARY KEY,
    Nome                     VARCHAR(60) COLLATE PTBR_CI_AI,
    Data                     DATETIME,
    DataInicio               DATETIME,
    Cliente                  INT,
    DataUltimoReajuste       DATETIME,
    Periodicidade            INT,
    Avisar                   CHAR(1) COLLATE PTBR_CI_AI,
    "Hora do próximo aviso"  DATETIME
);
)sql";
// The works view in its first form. Running the revisions again over a company that has the
// works' full view keeps that one, on both engines (PostgreSQL would refuse to replace it by a
// view of fewer columns).
const char *const kVistaDasObras = R"sql(
CREATE VIEW IF NOT EXISTS {s}.vObra AS SELECT Nome, "Número", Data, DataInicio, CAST(NULL AS VARCHAR(3)) AS Filial FROM Obra;
)sql";
const char *const kVistaDasObrasPostgres = R"sql(
DO $$
BEGIN
    IF to_regclass('{s}."vObra"') IS NULL THEN
        CREATE VIEW {s}."vObra" AS
        SELECT "Nome", "Número", "Data", "DataInicio", CAST(NULL AS VARCHAR(3)) AS "Filial" FROM {s}."Obra";
    END IF;
END $$;
)sql";

// The purchase orders' instalments after the first, their split by category and by cost centre,
// and what the entry documents delivered of each order line.
const char *const kDetalhesDosPedidosDeCompra = R"sql(
CREATE TABLE IF NOT EXISTS {s}.PEDIDOVC (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMPED    INT NOT NULL REFERENCES PEDIDO (NUMPED) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    DATAVENC  DATETIME,
    VALOR     NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.PEDIDOVC_NUMPED ON PEDIDOVC (NUMPED);
CREATE TABLE IF NOT EXISTS {s}.PEDIDOEV (
    id       INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMPED   INT NOT NULL REFERENCES PEDIDO (NUMPED) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    CONTAEV  VARCHAR(20) COLLATE PTBR_CI_AI,
    VALOR    NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.PEDIDOEV_NUMPED ON PEDIDOEV (NUMPED);
CREATE TABLE IF NOT EXISTS {s}.PEDIDOCC (
    id       INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMPED   INT NOT NULL REFERENCES PEDIDO (NUMPED) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    CONTACC  VARCHAR(20) COLLATE PTBR_CI_AI,
    VALOR    NUMERIC(15,2),
    CONTAEV  VARCHAR(20) COLLATE PTBR_CI_AI,
    NUMPREV  INT,
    Obra     INT
);
CREATE INDEX IF NOT EXISTS {s}.PEDIDOCC_NUMPED ON PEDIDOCC (NUMPED);
CREATE INDEX IF NOT EXISTS {s}.DOCPAGIT_PEDIDO ON DOCPAGIT (PEDIDO);
CREATE VIEW IF NOT EXISTS {s}.PEDIDOATD AS
SELECT i.NUMPED, i.NUMREF, i.COMPLEMENT, i.ID_ITEM, coalesce(i.ENTREGA, p.ENTREGA) AS ENTREGA,
       i.QTDE AS "Qtde pedida", i.Valor AS "Valor unitário", coalesce(i.IPI, 0) AS "IPI unitário",
       coalesce(a.Qtde, 0) AS "Qtde entregue", coalesce(a.Qtde, 0) AS "Qtde faturada",
       coalesce(i.QTDE, 0) - coalesce(a.Qtde, 0) AS "Qtde a entregar",
       coalesce(i.QTDE, 0) - coalesce(a.Qtde, 0) AS "Qtde a faturar",
       coalesce(i.QTDE, 0) * (coalesce(i.Valor, 0) + coalesce(i.IPI, 0)) AS "Valor total",
       coalesce(a.Valor, 0) AS "Valor entregue", coalesce(a.Valor, 0) AS "Valor faturado"
FROM Pedidoit i
JOIN PEDIDO p ON p.NUMPED = i.NUMPED
LEFT JOIN (SELECT e.Id_ItemPedidoIt, sum(e.QTDE) AS Qtde, sum(e.QTDE * (coalesce(e.VALOR, 0) + coalesce(e.IPI, 0))) AS Valor
           FROM DOCPAGIT e JOIN DOCPAG d ON d.NUMINT = e.NUMINT
           WHERE e.Id_ItemPedidoIt IS NOT NULL AND coalesce(d.SITPGTO, 'P') <> 'C'
           GROUP BY e.Id_ItemPedidoIt) a ON a.Id_ItemPedidoIt = i.ID_ITEM;
)sql";

// What the receivables naming a sales order delivered (those that move stock out) and billed
// (all but the simple remittances) of each product and variant of its lines.
const char *const kPedVendaAtd = R"sql(
CREATE VIEW IF NOT EXISTS {s}.PedVendaAtd AS
SELECT i.NUMPED, i.NUMREF, i.COMPLEMENT, min(i.Id_item) AS ID_ITEM, count(*) AS Itens,
       sum(coalesce(i.QTDE, 0)) AS "Qtde pedida", max(coalesce(i.VALORVENDA, 0)) AS "Valor unitário",
       max(coalesce(i.IPI, 0)) AS "IPI unitário", max(coalesce(i.Frete, 0)) AS "Frete unitário",
       coalesce(max(a.Entregue), 0) AS "Qtde entregue", coalesce(max(a.Faturada), 0) AS "Qtde faturada",
       sum(coalesce(i.QTDE, 0)) - coalesce(max(a.Entregue), 0) AS "Qtde a entregar",
       sum(coalesce(i.QTDE, 0)) - coalesce(max(a.Faturada), 0) AS "Qtde a faturar"
FROM PEDVENDAIT i
LEFT JOIN (SELECT e.PEDIDO, e.NUMREF, coalesce(e.COMPLEMENTO, '') AS COMPLEMENTO,
                  sum(CASE WHEN d.TIPMOV = 'S' THEN e.QTDE ELSE 0 END) AS Entregue,
                  sum(CASE WHEN d.Tipo IN ('Simples remessa', 'Simples remessa não tributada') THEN 0 ELSE e.QTDE END) AS Faturada
           FROM DOCRECIT e JOIN DOCREC d ON d.NUMINT = e.NUMINT
           WHERE e.PEDIDO IS NOT NULL AND coalesce(d.SITPGTO, 'P') <> 'C' AND coalesce(e.Componente, 'N') <> 'S'
           GROUP BY e.PEDIDO, e.NUMREF, coalesce(e.COMPLEMENTO, '')) a
  ON a.PEDIDO = i.NUMPED AND a.NUMREF = i.NUMREF AND a.COMPLEMENTO = coalesce(i.COMPLEMENT, '')
WHERE i.ComponenteDE IS NULL
GROUP BY i.NUMPED, i.NUMREF, i.COMPLEMENT;
)sql";

// The material requisitions with their items and extra fields, and the supply agreements.
const char *const kRequisicoes = R"sql(
CREATE TABLE IF NOT EXISTS {s}."Requisição" (
    "Número"        INTEGER PRIMARY KEY AUTOINCREMENT,
    Data            DATETIME,
    Local           VARCHAR(3) COLLATE PTBR_CI_AI,
    Requisitante    INT,
    Setor           VARCHAR(40) COLLATE PTBR_CI_AI,
    OS              INT,
    Necessidade     DATETIME,
    Reprogramada    DATETIME,
    "Situação"      VARCHAR(60) COLLATE PTBR_CI_AI,
    Status          VARCHAR(10) COLLATE PTBR_CI_AI DEFAULT 'A',
    Obs             TEXT COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}."RequisiçãoIt" (
    "Id_RequisiçãoIt"  INTEGER PRIMARY KEY AUTOINCREMENT,
    "Número"           INT NOT NULL REFERENCES "Requisição" ("Número") ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    Produto            INT,
    Qtde               NUMERIC(15,4),
    Complemento        VARCHAR(60) COLLATE PTBR_CI_AI,
    Autorizado         CHAR(1) COLLATE PTBR_CI_AI,
    Categoria          VARCHAR(20) COLLATE PTBR_CI_AI,
    CentroCusto        VARCHAR(20) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."RequisiçãoIt_Número" ON "RequisiçãoIt" ("Número");
CREATE TABLE IF NOT EXISTS {s}."RequisiçãoX" (
    "NúmeroX"  INT NOT NULL PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS {s}.REFFOR (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMREF      INT NOT NULL,
    FORNECEDOR  INT NOT NULL,
    VALOR       NUMERIC(15,6),
    OPERACAO    VARCHAR(3) COLLATE PTBR_CI_AI,
    SITUACAO    CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'A',
    OBS         VARCHAR(200) COLLATE PTBR_CI_AI,
    CODREF      VARCHAR(30) COLLATE PTBR_CI_AI
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.REFFOR_NUMREF_FORNECEDOR ON REFFOR (NUMREF, FORNECEDOR);
)sql";

// What purchasing reads of stock, products and maintenance: the stock of a product in a place,
// the products' extension rows and the maintenance service orders.
const char *const kVizinhosDasCompras = R"sql(
CREATE TABLE IF NOT EXISTS {s}.ESTOQUE (
    LOCAL    VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    NUMREF   INT NOT NULL,
    ESTINST  NUMERIC(15,4),
    PRIMARY KEY (LOCAL, NUMREF)
);
CREATE TABLE IF NOT EXISTS {s}.REFX (
    NUMREFX  INT NOT NULL PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS {s}.OSINTERNASM (
    NUMOS          INTEGER PRIMARY KEY AUTOINCREMENT,
    CODOS          VARCHAR(20) COLLATE PTBR_CI_AI,
    TIPOOS         VARCHAR(20) COLLATE PTBR_CI_AI,
    DATASOLIC      DATETIME,
    EQUIPAMENTO    VARCHAR(10) COLLATE PTBR_CI_AI,
    OBS            TEXT COLLATE PTBR_CI_AI,
    TIPOSV         CHAR(1) COLLATE PTBR_CI_AI,
    SUBTIPO        VARCHAR(20) COLLATE PTBR_CI_AI,
    "Requisição"   INT
);
)sql";

// The quotation maps with their items, the suppliers' bids and their instalments; a requisition
// line goes to one map item at most, so two workstations cannot put it in two maps. The
// manufacturer references and the suppliers selling them, the fixed assets by product, and
// the last purchase of each product.
const char *const kMapasDeCotacao = R"sql(
CREATE TABLE IF NOT EXISTS {s}.MAPCOT (
    NUMMAP         INT NOT NULL PRIMARY KEY,
    Tipo           VARCHAR(30) COLLATE PTBR_CI_AI,
    DATINIMAP      DATETIME,
    DATFECMAP      DATETIME,
    LOCAL          VARCHAR(3) COLLATE PTBR_CI_AI,
    OBSERVACAO     VARCHAR(100) COLLATE PTBR_CI_AI,
    TAXA           NUMERIC(15,4),
    "NãoParcelar"  CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    Obra           INT,
    Ciente         CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    Concluido      CHAR(1) COLLATE PTBR_CI_AI,
    Pronto         CHAR(1) COLLATE PTBR_CI_AI,
    Autorizador    INT,
    Operador       VARCHAR(128) COLLATE PTBR_CI_AI DEFAULT (suser_sname())
);
CREATE TABLE IF NOT EXISTS {s}.MapcotIt (
    NUMMAPIT                INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMMAP                  INT NOT NULL REFERENCES MAPCOT (NUMMAP) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    NUMREF                  INT,
    COMPLEMENT              VARCHAR(60) COLLATE PTBR_CI_AI,
    QTDE                    NUMERIC(15,4),
    LOCALIT                 VARCHAR(3) COLLATE PTBR_CI_AI,
    "RequisiçãoIt"          INT,
    SITAUT                  CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    AutorizadorEmergencial  INT,
    Justificativa           VARCHAR(200) COLLATE PTBR_CI_AI,
    GRUPO                   INT,
    AutorizadoEm            DATETIME
);
CREATE INDEX IF NOT EXISTS {s}.MapcotIt_NUMMAP ON MapcotIt (NUMMAP);
CREATE UNIQUE INDEX IF NOT EXISTS {s}."MapcotIt_RequisiçãoIt" ON MapcotIt ("RequisiçãoIt");
CREATE TABLE IF NOT EXISTS {s}.MapcotSI (
    NUMMAPSI            INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMMAPIT            INT NOT NULL REFERENCES MapcotIt (NUMMAPIT) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    FORNECEDOR          INT,
    VALORUNI            NUMERIC(15,6),
    IPI                 NUMERIC(15,6),
    "Qtde disponível"   NUMERIC(15,4),
    VALOR               NUMERIC(15,6),
    FRETE               NUMERIC(15,6),
    OUTROS              NUMERIC(15,6),
    DESCONTO            NUMERIC(15,6),
    PAGAR               NUMERIC(15,6),
    OPERACAO            VARCHAR(3) COLLATE PTBR_CI_AI,
    PRAZO               INT,
    ENTREGA             DATETIME,
    INDEBASE            VARCHAR(6) COLLATE PTBR_CI_AI,
    VENDEDOR            VARCHAR(40) COLLATE PTBR_CI_AI,
    COMPLEMENT          VARCHAR(200) COLLATE PTBR_CI_AI,
    VENCEDOR            CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    VALPRESENT          NUMERIC(15,6),
    DATAVENC            DATETIME,
    TAXA                NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}.MapcotSI_NUMMAPIT ON MapcotSI (NUMMAPIT);
CREATE TABLE IF NOT EXISTS {s}.MapcotSIVC (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMMAPSI  INT NOT NULL REFERENCES MapcotSI (NUMMAPSI) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    Data      DATETIME,
    Valor     NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.MapcotSIVC_NUMMAPSI ON MapcotSIVC (NUMMAPSI);
CREATE TABLE IF NOT EXISTS {s}.REFFAB (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMREF      INT NOT NULL,
    REFERENCIA  VARCHAR(30) COLLATE PTBR_CI_AI,
    MARCA       VARCHAR(30) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.REFFAB_NUMREF ON REFFAB (NUMREF);
CREATE TABLE IF NOT EXISTS {s}.REFFORFAB (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMREF      INT NOT NULL,
    FORNECEDOR  INT NOT NULL,
    SITUACAO    CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'A'
);
CREATE INDEX IF NOT EXISTS {s}.REFFORFAB_NUMREF ON REFFORFAB (NUMREF);
CREATE TABLE IF NOT EXISTS {s}.BENS (
    NUMBEM  INT NOT NULL PRIMARY KEY,
    NUMREF  INT
);
CREATE INDEX IF NOT EXISTS {s}.BENS_NUMREF ON BENS (NUMREF);
CREATE VIEW IF NOT EXISTS {s}.UltimaCompra AS
SELECT i.NUMREF, i.Valor AS valor, i.IPI, i.QTDE AS Qtde, p.DATAEMI AS dataemi
FROM Pedidoit i
JOIN PEDIDO p ON p.NUMPED = i.NUMPED
WHERE coalesce(p.SITPED, 'A') <> 'C'
  AND NOT EXISTS (SELECT 1 FROM Pedidoit o JOIN PEDIDO q ON q.NUMPED = o.NUMPED
                  WHERE o.NUMREF = i.NUMREF AND coalesce(q.SITPED, 'A') <> 'C'
                    AND (q.DATAEMI > p.DATAEMI OR (q.DATAEMI = p.DATAEMI AND o.ID_ITEM > i.ID_ITEM)));
)sql";

// The last entry of each product: the item of the latest entry document (a purchase that is not
// cancelled), by entry date and then by item, with its unit value, quantity and entry date.
const char *const kUltimaEntrada = R"sql(
CREATE VIEW IF NOT EXISTS {s}.UltimaEntrada AS
SELECT i.NUMREF, i.VALOR AS valor, i.QTDE AS Qtde, coalesce(d.DATENT, d.DATAEMI) AS datent
FROM DOCPAGIT i
JOIN DOCPAG d ON d.NUMINT = i.NUMINT
WHERE i.NUMREF IS NOT NULL AND coalesce(i.Componente, 'N') <> 'S'
  AND coalesce(d.SITPGTO, 'P') NOT IN ('C', 'D')
  AND d.Tipo IN ('Entrada', 'Simples Faturamento', 'Nota de Serviço')
  AND NOT EXISTS (SELECT 1 FROM DOCPAGIT o JOIN DOCPAG q ON q.NUMINT = o.NUMINT
                  WHERE o.NUMREF = i.NUMREF AND coalesce(o.Componente, 'N') <> 'S'
                    AND coalesce(q.SITPGTO, 'P') NOT IN ('C', 'D')
                    AND q.Tipo IN ('Entrada', 'Simples Faturamento', 'Nota de Serviço')
                    AND (coalesce(q.DATENT, q.DATAEMI) > coalesce(d.DATENT, d.DATAEMI)
                         OR (coalesce(q.DATENT, q.DATAEMI) = coalesce(d.DATENT, d.DATAEMI) AND o.ID_ITEM > i.ID_ITEM)));
)sql";

// The produced quantities of the sales-order items: dated entries in kilograms, each with a key
// of its own so a changed or deleted entry is the one the operator saw.
const char *const kQuantidadesProduzidas = R"sql(
CREATE TABLE IF NOT EXISTS {s}.PedVendaitCQP (
    Id_CQP         INTEGER PRIMARY KEY AUTOINCREMENT,
    Id_PedVendait  INT NOT NULL REFERENCES PEDVENDAIT (Id_item) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    Data           DATETIME,
    Quantidade     NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}.PedVendaitCQP_Item ON PedVendaitCQP (Id_PedVendait);
)sql";

// The production stages: a step of the factory named by the formulas' components, with the
// production sheet's and label's report models printed for it.
const char *const kEtapasDeProducao = R"sql(
CREATE TABLE IF NOT EXISTS {s}.Etapa (
    Nome                VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"         TEXT COLLATE PTBR_CI_AI,
    ModeloFichaInt      IMAGE,
    ModeloEtiquetaInt   IMAGE
);
)sql";

// A journal line is a debit "D" or a credit "C" and nothing else, whoever writes it: a reader
// that took any other side for a credit and one that ignored it would disagree.
const char *const kLadoDaLinhaContabil = R"sql(
CREATE TRIGGER IF NOT EXISTS {s}.LCBA2_LadoInclusao BEFORE INSERT ON LCBA2
FOR EACH ROW WHEN NEW.A02_D_C IS NOT NULL AND NEW.A02_D_C NOT IN ('D', 'C')
BEGIN
    SELECT RAISE(ABORT, 'A linha do lançamento contábil deve ser de débito (D) ou de crédito (C)');
END;
CREATE TRIGGER IF NOT EXISTS {s}.LCBA2_LadoAlteracao BEFORE UPDATE OF A02_D_C ON LCBA2
FOR EACH ROW WHEN NEW.A02_D_C IS NOT NULL AND NEW.A02_D_C NOT IN ('D', 'C')
BEGIN
    SELECT RAISE(ABORT, 'A linha do lançamento contábil deve ser de débito (D) ou de crédito (C)');
END
)sql";
// A journal line's kind takes the longest kind the engine writes ("Dup: Taxa financeira no
// recebimento"): a wider column takes the values and the name.
const char *const kTipoDaLinhaContabil = R"sql(
UPDATE {s}.LCBA2 SET Tipo_Novo = Tipo;
ALTER TABLE {s}.LCBA2 DROP COLUMN Tipo;
ALTER TABLE {s}.LCBA2 RENAME COLUMN Tipo_Novo TO Tipo;
)sql";
const char *const kTipoDaLinhaContabilPostgres = R"sql(
UPDATE {s}."LCBA2" SET "Tipo_Novo" = "Tipo";
ALTER TABLE {s}."LCBA2" DROP COLUMN "Tipo";
ALTER TABLE {s}."LCBA2" RENAME COLUMN "Tipo_Novo" TO "Tipo";
)sql";
// Rows written before keep what they hold: the check holds from now on.
const char *const kLadoDaLinhaContabilPostgres = R"sql(
ALTER TABLE {s}."LCBA2" DROP CONSTRAINT IF EXISTS "LCBA2_A02_D_C";
ALTER TABLE {s}."LCBA2" ADD CONSTRAINT "LCBA2_A02_D_C" CHECK ("A02_D_C" IN ('D', 'C')) NOT VALID;
)sql";

// The journal line's note widened: the new column, added only when missing, takes the old one's
// values and then its name.
const char *const kObservacaoDaLinhaContabil = R"sql(
UPDATE {s}.LCBA2 SET A02_CODDOC_Novo = A02_CODDOC;
ALTER TABLE {s}.LCBA2 DROP COLUMN A02_CODDOC;
ALTER TABLE {s}.LCBA2 RENAME COLUMN A02_CODDOC_Novo TO A02_CODDOC;
)sql";
const char *const kObservacaoDaLinhaContabilPostgres = R"sql(
UPDATE {s}."LCBA2" SET "A02_CODDOC_Novo" = "A02_CODDOC";
ALTER TABLE {s}."LCBA2" DROP COLUMN "A02_CODDOC";
ALTER TABLE {s}."LCBA2" RENAME COLUMN "A02_CODDOC_Novo" TO "A02_CODDOC";
)sql";
// The electronic notes' key widened for the national NFS-e (its DPS identifier of 45 characters,
// then its access key of 50): the new column, added only when missing, takes the old one's values
// and then its name.
const char *const kChaveDoLoteDeEnvio = R"sql(
UPDATE {s}.LoteEnvioNFE SET Chave_Novo = Chave;
ALTER TABLE {s}.LoteEnvioNFE DROP COLUMN Chave;
ALTER TABLE {s}.LoteEnvioNFE RENAME COLUMN Chave_Novo TO Chave;
)sql";
const char *const kChaveDoLoteDeEnvioPostgres = R"sql(
UPDATE {s}."LoteEnvioNFE" SET "Chave_Novo" = "Chave";
ALTER TABLE {s}."LoteEnvioNFE" DROP COLUMN "Chave";
ALTER TABLE {s}."LoteEnvioNFE" RENAME COLUMN "Chave_Novo" TO "Chave";
)sql";
// The electronic notes' outcome text widened to 256 characters for the NFS-e desks: the new
// column, added only when missing, takes the old one's values and then its name.
const char *const kMotivoDoLoteDeEnvio = R"sql(
UPDATE {s}.LoteEnvioNFE SET Motivo_Novo = Motivo;
ALTER TABLE {s}.LoteEnvioNFE DROP COLUMN Motivo;
ALTER TABLE {s}.LoteEnvioNFE RENAME COLUMN Motivo_Novo TO Motivo;
)sql";
const char *const kMotivoDoLoteDeEnvioPostgres = R"sql(
UPDATE {s}."LoteEnvioNFE" SET "Motivo_Novo" = "Motivo";
ALTER TABLE {s}."LoteEnvioNFE" DROP COLUMN "Motivo";
ALTER TABLE {s}."LoteEnvioNFE" RENAME COLUMN "Motivo_Novo" TO "Motivo";
)sql";
// The electronic notes' protocol widened to 50 characters for the municipal NFS-e's batch
// protocols: the new column, added only when missing, takes the old one's values and then its name.
const char *const kProtocoloDoLoteDeEnvio = R"sql(
UPDATE {s}.LoteEnvioNFE SET Protocolo_Novo = Protocolo;
ALTER TABLE {s}.LoteEnvioNFE DROP COLUMN Protocolo;
ALTER TABLE {s}.LoteEnvioNFE RENAME COLUMN Protocolo_Novo TO Protocolo;
)sql";
const char *const kProtocoloDoLoteDeEnvioPostgres = R"sql(
UPDATE {s}."LoteEnvioNFE" SET "Protocolo_Novo" = "Protocolo";
ALTER TABLE {s}."LoteEnvioNFE" DROP COLUMN "Protocolo";
ALTER TABLE {s}."LoteEnvioNFE" RENAME COLUMN "Protocolo_Novo" TO "Protocolo";
)sql";
// The schedule of the service orders: the periods booked and which order each serves.
const char *const kAgendaDasOrdensDeServico = R"sql(
CREATE TABLE IF NOT EXISTS {s}.DISPAGE (
    idDispage  INTEGER PRIMARY KEY AUTOINCREMENT,
    INICIAL    DATETIME
);
CREATE TABLE IF NOT EXISTS {s}.Agenda (
    idAgenda   INTEGER PRIMARY KEY AUTOINCREMENT,
    idOS       INT,
    idDispage  INT
);
CREATE INDEX IF NOT EXISTS {s}.Agenda_idOS ON Agenda (idOS);
)sql";

// The equipment listed for a quote item: a product changed on the item asks for the list again.
const char *const kEquipamentosDoItem = R"sql(
CREATE TABLE IF NOT EXISTS {s}.RefEquipamentosPorItemDecor (
    Id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    "IdItemOrçamento"   INT NOT NULL,
    NUMREF              INT,
    QTDE                NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}."RefEquipamentosPorItemDecor_IdItemOrçamento" ON RefEquipamentosPorItemDecor ("IdItemOrçamento");
)sql";

// The product lines and the average delivery term of each, from which a quote takes its own.
const char *const kLinhasDeProduto = R"sql(
CREATE TABLE IF NOT EXISTS {s}.LinhaDecor (
    idLinhaDecor  INTEGER PRIMARY KEY AUTOINCREMENT,
    PrazoMedio    INT
);
)sql";

// The bank files of committed runs still under their temporary names: a row is written in the
// run's transaction and removed once the file has its name, so a run that ended between the two
// is found again, at the next generation or at the next entry, and published or reported.
const char *const kArquivosAPublicar = R"sql(
CREATE TABLE IF NOT EXISTS {s}.ArquivosAPublicar (
    Id          INTEGER PRIMARY KEY AUTOINCREMENT,
    Arquivo     VARCHAR(500) NOT NULL,
    Temporario  VARCHAR(500) NOT NULL,
    Conteudo    TEXT,
    Gerado      DATETIME
);
CREATE INDEX IF NOT EXISTS {s}.ArquivosAPublicar_Temporario ON ArquivosAPublicar (Temporario);
)sql";

// A bank entry's direction is "E" (in) or "S" (out); the editor's settlements once wrote "C"
// and "D", which every balance read the same way. The letters change in closed days too, so the
// closing's guard steps aside for this statement and comes back after it.
const char *const kDirecaoDosLancamentos = R"sql(
DROP TRIGGER IF EXISTS {s}.DIARIO_FechamentoAlteracao;
UPDATE {s}.DIARIO SET D_C = CASE WHEN upper(D_C) = 'C' THEN 'E' ELSE 'S' END WHERE upper(D_C) IN ('C', 'D');
)sql";
const char *const kDirecaoDosLancamentosPostgres = R"sql(
DROP TRIGGER IF EXISTS "DIARIO_Fechamento" ON {s}."DIARIO";
UPDATE {s}."DIARIO" SET "D_C" = CASE WHEN upper("D_C") = 'C' THEN 'E' ELSE 'S' END WHERE upper("D_C") IN ('C', 'D');
)sql";

// The product register's details that did not exist yet: the depreciation rates of a product's
// asset by validity, its ICMS data per route, its CSTs per output CFOP, the finished products a
// raw material makes and the auxiliary products of a product; and the last code drawn for the
// works inputs of each class, moved by the save that draws the next one.
const char *const kDetalhesDoProduto = R"sql(
CREATE TABLE IF NOT EXISTS {s}.TXDEPBEM (
    NUMBEM  INT NOT NULL,
    Data    DATETIME NOT NULL,
    Taxa    NUMERIC(15,4),
    PRIMARY KEY (NUMBEM, Data)
);
CREATE TABLE IF NOT EXISTS {s}."REFExceçãoICMS" (
    Id                       INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMREF                   INT NOT NULL,
    UFOrigem                 VARCHAR(2) COLLATE PTBR_CI_AI,
    UFDestino                VARCHAR(2) COLLATE PTBR_CI_AI,
    "Aplicação"              CHAR(1) COLLATE PTBR_CI_AI,
    CST                      VARCHAR(2) COLLATE PTBR_CI_AI,
    AliquotaICMS             NUMERIC(15,4),
    "ReduçãoBase"            NUMERIC(15,4),
    MVA                      NUMERIC(15,4),
    FEM                      NUMERIC(15,4),
    "AlíquotaICMSST"         NUMERIC(15,4),
    CSOSN                    VARCHAR(3) COLLATE PTBR_CI_AI,
    AliquotaCargaTributaria  NUMERIC(15,4),
    PMPF                     NUMERIC(15,4),
    cBenef                   VARCHAR(10) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."REFExceçãoICMS_NUMREF" ON "REFExceçãoICMS" (NUMREF);
CREATE TABLE IF NOT EXISTS {s}.RefExcecoesCFOP (
    Id         INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMREF     INT NOT NULL,
    CFOP       VARCHAR(4) COLLATE PTBR_CI_AI,
    CSTIPI     VARCHAR(2) COLLATE PTBR_CI_AI,
    CSTPIS     VARCHAR(2) COLLATE PTBR_CI_AI,
    CSTCOFINS  VARCHAR(2) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.RefExcecoesCFOP_NUMREF ON RefExcecoesCFOP (NUMREF);
CREATE TABLE IF NOT EXISTS {s}.ProdutosAcabados (
    MateriaPrima              INT NOT NULL,
    ProdutoAcabado            INT NOT NULL,
    PercentualAproveitamento  NUMERIC(15,4),
    PRIMARY KEY (MateriaPrima, ProdutoAcabado)
);
CREATE TABLE IF NOT EXISTS {s}.ProdutosAuxiliares (
    Produto   INT NOT NULL,
    Auxiliar  INT NOT NULL,
    PRIMARY KEY (Produto, Auxiliar)
);
CREATE TABLE IF NOT EXISTS {s}.NumeracaoCodigoInsumo (
    ClassInsumo  VARCHAR(2) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    Ultimo       INT NOT NULL
);
)sql";

// The product's name widened to 120 characters: the new column, added only when missing, takes
// the old one's values and then its name; its index goes with the old column and comes back.
const char *const kIdentificacaoDoProduto = R"sql(
DROP INDEX IF EXISTS {s}.REF_Ident;
UPDATE {s}.REF SET Ident_Novo = Ident;
ALTER TABLE {s}.REF DROP COLUMN Ident;
ALTER TABLE {s}.REF RENAME COLUMN Ident_Novo TO Ident;
)sql";
const char *const kIdentificacaoDoProdutoPostgres = R"sql(
UPDATE {s}."REF" SET "Ident_Novo" = "Ident";
ALTER TABLE {s}."REF" DROP COLUMN "Ident";
ALTER TABLE {s}."REF" RENAME COLUMN "Ident_Novo" TO "Ident";
)sql";

// A composite product's components name it by NUMREF, as the product editor reads them. The
// table is made again and takes the rows by position, so the step holds when it runs again.
const char *const kProdutoDoComposto = R"sql(
CREATE TABLE IF NOT EXISTS {s}.Composto_Novo (
    NUMREF   INT NOT NULL,
    Produto  INT NOT NULL,
    Fator    NUMERIC(15,6),
    PRIMARY KEY (NUMREF, Produto)
);
INSERT INTO {s}.Composto_Novo SELECT * FROM {s}.Composto;
DROP TABLE {s}.Composto;
ALTER TABLE {s}.Composto_Novo RENAME TO Composto;
)sql";
const char *const kProdutoDoCompostoPostgres = R"sql(
CREATE TABLE IF NOT EXISTS {s}."Composto_Novo" (
    "NUMREF"   INT NOT NULL,
    "Produto"  INT NOT NULL,
    "Fator"    NUMERIC(15,6),
    PRIMARY KEY ("NUMREF", "Produto")
);
INSERT INTO {s}."Composto_Novo" SELECT * FROM {s}."Composto";
DROP TABLE {s}."Composto";
ALTER TABLE {s}."Composto_Novo" RENAME TO "Composto";
)sql";

// One row per stock movement of a document item, with the same rules the stock procedures count
// by: the items of entries (DOCPAG moving 'E', items not marked 'N') come in at their place and
// entry date; the items of the receivable side's stock documents carry their document's kind:
// exits ('S'), adjustments ('A'), devolutions ('D') and transfers ('T') leave their place at the
// exit date, a return ('R') comes back into it, and an adjustment item of a negative quantity
// adds. A transfer arrives at its destination on its entry date there (DATENTTRF) as a second
// row of kind 'T'; until that date is written the goods are in transit and stand nowhere.
// Components of a composite and cancelled documents move nothing. The average cost is the
// place's at that moment; an exit item keeps no expenses nor ICMS on them. MomentoDoMovimento
// writes a date kept as its day alone as that day's midnight, so SQLite compares it with the
// moments the program binds.
const char *const kMovimentosDeEstoque = R"sql(
CREATE VIEW IF NOT EXISTS {s}.MovEstoque AS
SELECT i.NUMREF AS Produto, coalesce(i.LOCALIT, d.LOCAL) AS Local, l.FILIAL AS Filial,
       MomentoDoMovimento(coalesce(d.DATENT, d.DATAEMI)) AS Data, d.DATAINC AS "Inclusão", i.ID_ITEM AS Ordem,
       d.NUMINT AS IdDoc, 'P' AS TabItem, d.CODDOC AS Documento, d.NUMDOC AS "Número", d.SERDOC AS "Série",
       d.OPERACAO AS "Operação", coalesce(i.CODFIS, d.CODFIS) AS CODFIS, d.FORNECEDOR AS Cadastro,
       'Entrada' AS Movimento, 'E' AS tipmov, i.QTDE AS Qtde, i.VALOR AS Valor,
       (SELECT c.CustoMedio FROM CustoMedioLocal c WHERE c.LOCAL = coalesce(i.LOCALIT, d.LOCAL) AND c.NUMREF = i.NUMREF
          AND c.DATA = (SELECT max(x.DATA) FROM CustoMedioLocal x WHERE x.LOCAL = c.LOCAL AND x.NUMREF = c.NUMREF
                          AND x.DATA <= MomentoDoMovimento(coalesce(d.DATENT, d.DATAEMI)))) AS "Custo médio",
       coalesce(i.VALOR, 0) + coalesce(i.IPI, 0) AS "Preço de Custo",
       i.IPI AS IPI, i.ICMS AS ICMS, i.ICMSDESP AS ICMSDESP, i.IPIDESP AS IPIDESP, i.ICMSSTINC AS ICMSSTINC,
       i.PIS AS PIS, i.COFINS AS COFINS, i.DESPESAS AS Despesas, i.Complemento AS Complemento,
       (SELECT max(p.BaseFiscal) FROM PEMPRESA p) AS "Base Fiscal",
       r.Codref AS "Código", r.Ident AS "Descrição", r.TipRef AS Grupo, r.Fornecedor AS Fabricante, r.Unidade AS unidade
FROM DOCPAGIT i
JOIN DOCPAG d ON d.NUMINT = i.NUMINT
JOIN REF r ON r.Numref = i.NUMREF
LEFT JOIN LOCAL l ON l.LOCAL = coalesce(i.LOCALIT, d.LOCAL)
WHERE d.TIPMOV = 'E' AND coalesce(i.TIPMOVIT, 'E') <> 'N' AND coalesce(i.Componente, 'N') <> 'S'
  AND coalesce(d.SITPGTO, '') <> 'C'
UNION ALL
SELECT i.NUMREF, coalesce(i.LOCALIT, d.LOCAL), l.FILIAL,
       MomentoDoMovimento(coalesce(d.DATSAI, d.DATAEMI)), d.DATAINC, i.ID_ITEM,
       d.NUMINT, 'R', d.CODDOC, d.NUMDOC, d.SERDOC,
       d.OPERACAO, coalesce(i.CODFIS, d.CODFIS), d.CLIENTE,
       CASE WHEN (CASE WHEN upper(d.TIPMOV) = 'R' THEN i.QTDE ELSE -i.QTDE END) > 0 THEN 'Entrada' ELSE 'Saída' END,
       upper(d.TIPMOV), CASE WHEN upper(d.TIPMOV) = 'R' THEN i.QTDE ELSE -i.QTDE END, i.VALOR,
       (SELECT c.CustoMedio FROM CustoMedioLocal c WHERE c.LOCAL = coalesce(i.LOCALIT, d.LOCAL) AND c.NUMREF = i.NUMREF
          AND c.DATA = (SELECT max(x.DATA) FROM CustoMedioLocal x WHERE x.LOCAL = c.LOCAL AND x.NUMREF = c.NUMREF
                          AND x.DATA <= MomentoDoMovimento(coalesce(d.DATSAI, d.DATAEMI)))),
       NULL,
       i.IPI, i.ICM, NULL, NULL, i.ICMSSTINC,
       i.PIS, i.COFINS, NULL, i.COMPLEMENTO,
       (SELECT max(p.BaseFiscal) FROM PEMPRESA p),
       r.Codref, r.Ident, r.TipRef, r.Fornecedor, r.Unidade
FROM DOCRECIT i
JOIN DOCREC d ON d.NUMINT = i.NUMINT
JOIN REF r ON r.Numref = i.NUMREF
LEFT JOIN LOCAL l ON l.LOCAL = coalesce(i.LOCALIT, d.LOCAL)
WHERE upper(d.TIPMOV) IN ('S', 'A', 'D', 'R', 'T') AND coalesce(i.Componente, 'N') <> 'S' AND coalesce(d.SITPGTO, '') <> 'C'
UNION ALL
SELECT i.NUMREF, d.DESTINO, l.FILIAL,
       MomentoDoMovimento(d.DATENTTRF), d.DATAINC, i.ID_ITEM,
       d.NUMINT, 'R', d.CODDOC, d.NUMDOC, d.SERDOC,
       d.OPERACAO, coalesce(d.CODFISTRF, i.CODFIS, d.CODFIS), d.CLIENTE,
       'Entrada', 'T', i.QTDE, i.VALOR,
       (SELECT c.CustoMedio FROM CustoMedioLocal c WHERE c.LOCAL = d.DESTINO AND c.NUMREF = i.NUMREF
          AND c.DATA = (SELECT max(x.DATA) FROM CustoMedioLocal x WHERE x.LOCAL = c.LOCAL AND x.NUMREF = c.NUMREF
                          AND x.DATA <= MomentoDoMovimento(d.DATENTTRF))),
       NULL,
       i.IPI, i.ICM, NULL, NULL, i.ICMSSTINC,
       i.PIS, i.COFINS, NULL, i.COMPLEMENTO,
       (SELECT max(p.BaseFiscal) FROM PEMPRESA p),
       r.Codref, r.Ident, r.TipRef, r.Fornecedor, r.Unidade
FROM DOCRECIT i
JOIN DOCREC d ON d.NUMINT = i.NUMINT
JOIN REF r ON r.Numref = i.NUMREF
LEFT JOIN LOCAL l ON l.LOCAL = d.DESTINO
WHERE upper(d.TIPMOV) = 'T' AND d.DESTINO IS NOT NULL AND d.DATENTTRF IS NOT NULL
  AND coalesce(i.Componente, 'N') <> 'S' AND coalesce(d.SITPGTO, '') <> 'C';
)sql";

// The stock movements made again with their own kinds and a transfer's arrival. On PostgreSQL
// the first and last movements are views over MovEstoque: they go with it and come back.
const char *const kMovimentosDeEstoqueDeNovo = "DROP VIEW IF EXISTS {s}.MovEstoque";
const char *const kMovimentosDeEstoqueDeNovoPostgres = R"sql(DROP VIEW IF EXISTS {s}."MovEstoque" CASCADE)sql";

// The similars of a product (other makers' parts that replace it), the suppliers of each, and the
// similars a component of an equipment model must not use.
const char *const kSimilaresDosProdutos = R"sql(
CREATE TABLE IF NOT EXISTS {s}.REFSIM (
    Id_REFSIM   INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMREF      INT NOT NULL,
    MARCA       VARCHAR(20) COLLATE PTBR_CI_AI,
    REFERENCIA  VARCHAR(50) COLLATE PTBR_CI_AI,
    ORIGINAL    CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'
);
CREATE INDEX IF NOT EXISTS {s}.REFSIM_NUMREF ON REFSIM (NUMREF);
CREATE TABLE IF NOT EXISTS {s}.RefSimFor (
    Id_REFSIM   INT NOT NULL,
    FORNECEDOR  INT NOT NULL,
    SITUACAO    CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'A',
    OBS         VARCHAR(200) COLLATE PTBR_CI_AI,
    PRIMARY KEY (Id_REFSIM, FORNECEDOR)
);
CREATE TABLE IF NOT EXISTS {s}.COMPARTMODCPEX (
    Id_COMPARTMODCP  INT NOT NULL,
    Id_REFSIM        INT NOT NULL,
    PRIMARY KEY (Id_COMPARTMODCP, Id_REFSIM)
);
)sql";

// The units of measure, how one turns into another, and the product lines.
const char *const kUnidadesELinhas = R"sql(
CREATE TABLE IF NOT EXISTS {s}.UNIDADE (
    CODIGO     VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCRICAO  VARCHAR(30) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.CONVUNID (
    UN_BASE    VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    UN_RESULT  VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    FORMULA    VARCHAR(60) COLLATE PTBR_CI_AI,
    OBS        VARCHAR(20) COLLATE PTBR_CI_AI,
    PRIMARY KEY (UN_BASE, UN_RESULT)
);
CREATE TABLE IF NOT EXISTS {s}.Linha (
    "Código"     VARCHAR(4) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(50) COLLATE PTBR_CI_AI,
    Ativo        CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S'
);
)sql";

// The stock rows by colour: a product's stock at a place is one row per colour it is kept in
// (an empty colour for a product kept without one), so the colour joins the key.
const char *const kEstoquePorCor = R"sql(
CREATE TABLE IF NOT EXISTS {s}.ESTOQUE_Novo (
    LOCAL    VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    NUMREF   INT NOT NULL,
    COR      VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL DEFAULT '',
    ESTINST  NUMERIC(15,4),
    PRIMARY KEY (LOCAL, NUMREF, COR)
);
INSERT INTO {s}.ESTOQUE_Novo (LOCAL, NUMREF, COR, ESTINST) SELECT LOCAL, NUMREF, coalesce(COR, ''), ESTINST FROM {s}.ESTOQUE;
DROP TABLE {s}.ESTOQUE;
ALTER TABLE {s}.ESTOQUE_Novo RENAME TO ESTOQUE;
)sql";
const char *const kEstoquePorCorPostgres = R"sql(
UPDATE {s}."ESTOQUE" SET "COR" = '' WHERE "COR" IS NULL;
ALTER TABLE {s}."ESTOQUE" ALTER COLUMN "COR" SET DEFAULT '';
ALTER TABLE {s}."ESTOQUE" ALTER COLUMN "COR" SET NOT NULL;
DO $$
DECLARE chave text;
BEGIN
    SELECT conname INTO chave FROM pg_constraint WHERE conrelid = '{s}."ESTOQUE"'::regclass AND contype = 'p';
    IF chave IS NOT NULL THEN
        EXECUTE format('ALTER TABLE {s}."ESTOQUE" DROP CONSTRAINT %I', chave);
    END IF;
END $$;
ALTER TABLE {s}."ESTOQUE" ADD PRIMARY KEY ("LOCAL", "NUMREF", "COR");
)sql";

// The internal consumption: the exit documents of kind 'Saída' that are not cancelled, one row per
// document with its requester and total, and one per line with its product, category, cost centre
// and value.
const char *const kConsumoInterno = R"sql(
CREATE VIEW IF NOT EXISTS {s}.DOCCONSUMOG AS
SELECT d.NUMINT AS NUMINT, d.CLIENTE AS NUMCAD, d.DATAEMI AS DATAEMI, d.DATSAI AS DATSAI, d.LOCAL AS LOCAL,
       (SELECT sum(coalesce(i.QTDE, 0) * coalesce(i.VALOR, 0)) FROM DOCRECIT i WHERE i.NUMINT = d.NUMINT) AS TOTITENS
FROM DOCREC d
WHERE d.Tipo = 'Saída' AND coalesce(d.SITPGTO, '') <> 'C';
CREATE VIEW IF NOT EXISTS {s}.DOCCONSUMOGCLS AS
SELECT i.ID_ITEM AS ID_ITEM, d.NUMINT AS NUMINT, i.NUMREF AS NUMREF, d.DATAEMI AS DATAEMI, d.CLIENTE AS NUMCAD,
       coalesce(i.LOCALIT, d.LOCAL) AS LOCAL, i.CategoriaIT AS Categoria, i.CentroCustoIT AS CentroCusto,
       coalesce(i.QTDE, 0) AS QTDE, coalesce(i.QTDE, 0) * coalesce(i.VALOR, 0) AS VALOR
FROM DOCRECIT i
JOIN DOCREC d ON d.NUMINT = i.NUMINT
WHERE d.Tipo = 'Saída' AND coalesce(d.SITPGTO, '') <> 'C' AND coalesce(i.Componente, 'N') <> 'S';
)sql";

// (eventos) The number ranges the authority disabled: written with its protocol as soon as it
// answers, before the range's documents, so a failure in between is recorded again without a
// second request.
const char *const kInutilizacoesDeNumeros = R"sql(
CREATE TABLE IF NOT EXISTS {s}.InutilizacaoNFE (
    ID_Inutilizacao  INTEGER PRIMARY KEY AUTOINCREMENT,
    FILIAL           VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    Modelo           VARCHAR(2) COLLATE PTBR_CI_AI NOT NULL,
    CODDOC           VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    "Série"          VARCHAR(3) COLLATE PTBR_CI_AI,
    NumeroInicial    INT NOT NULL,
    NumeroFinal      INT NOT NULL,
    DataInutilizacao DATETIME,
    Justificativa    VARCHAR(256) COLLATE PTBR_CI_AI,
    Protocolo        VARCHAR(15) COLLATE PTBR_CI_AI,
    "Situação"       CHAR(1) COLLATE PTBR_CI_AI NOT NULL
);
)sql";

// The numbers the CT-e documents hold, one row per document: the unique key refuses a second
// CT-e of one branch, model, series and number, whatever two desks did.
const char *const kNumeracaoDosCTe = R"sql(
CREATE TABLE IF NOT EXISTS {s}.NumeracaoCTe (
    NUMINT    INT NOT NULL PRIMARY KEY,
    FILIAL    VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    Modelo    VARCHAR(2) COLLATE PTBR_CI_AI NOT NULL,
    "Série"   VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    "Número"  INT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.NumeracaoCTe_Numero ON NumeracaoCTe (FILIAL, Modelo, "Série", "Número");
)sql";

// The carrier's freight: the prices charged to each client and paid to outside carriers, the
// romaneios' header and the two kinds of loading order with their lines. A source row is billed
// while its Numint holds the document's NUMINT; the index finds the rows of a document at undo.
const char *const kFretes = R"sql(
CREATE TABLE IF NOT EXISTS {s}.Frete (
    Cliente         INT NOT NULL,
    Origem          VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL DEFAULT '',
    Destino         VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL DEFAULT '',
    "TipoVeículo"   VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL DEFAULT '',
    Categoria       VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL DEFAULT '',
    ValorFrete      NUMERIC(15,2),
    AdValoren       NUMERIC(15,4),
    PRIMARY KEY (Cliente, Origem, Destino, "TipoVeículo", Categoria)
);
CREATE TABLE IF NOT EXISTS {s}.Romaneio (
    Numrom          INT NOT NULL PRIMARY KEY,
    Cliente         INT,
    Embarque        DATETIME,
    TipoVeiculo     VARCHAR(30) COLLATE PTBR_CI_AI,
    Motorista       VARCHAR(50) COLLATE PTBR_CI_AI,
    UFPlaca         VARCHAR(2) COLLATE PTBR_CI_AI,
    Placa           VARCHAR(10) COLLATE PTBR_CI_AI,
    Vestrol         VARCHAR(20) COLLATE PTBR_CI_AI,
    ValorFrete      NUMERIC(15,2),
    AdValoren       NUMERIC(15,4),
    Categoria       VARCHAR(20) COLLATE PTBR_CI_AI,
    RateioFrete     CHAR(1) COLLATE PTBR_CI_AI,
    RespFrete       CHAR(1) COLLATE PTBR_CI_AI,
    Sitimp          CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'I',
    "Observações"   VARCHAR(250) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.OrdCarregamentoCT (
    Numord          INT NOT NULL PRIMARY KEY,
    Remetente       INT,
    "Destinatário"  INT,
    "Emissão"       DATETIME,
    Valor           NUMERIC(15,2),
    Numint          INT,
    Sitimp          CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'I',
    "Observações"   VARCHAR(200) COLLATE PTBR_CI_AI,
    Rota            CHAR(6) COLLATE PTBR_CI_AI,
    Numdoc          INT
);
CREATE INDEX IF NOT EXISTS {s}.OrdCarregamentoCT_Numint ON OrdCarregamentoCT (Numint);
CREATE TABLE IF NOT EXISTS {s}.OrdCarregamentoCTit (
    Id_item         INTEGER PRIMARY KEY AUTOINCREMENT,
    Numord          INT NOT NULL REFERENCES OrdCarregamentoCT (Numord) ON DELETE CASCADE,
    Numref          INT,
    Data            DATETIME,
    Valor           NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.OrdCarregamentoCTit_Numord ON OrdCarregamentoCTit (Numord);
CREATE TABLE IF NOT EXISTS {s}.OrdCarregamentoNFS (
    Numord          INT NOT NULL PRIMARY KEY,
    Remetente       INT,
    "Destinatário"  INT,
    "Emissão"       DATETIME,
    Valor           NUMERIC(15,2),
    Numint          INT,
    Sitimp          CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'I',
    "Observações"   VARCHAR(200) COLLATE PTBR_CI_AI,
    Numdoc          INT
);
CREATE INDEX IF NOT EXISTS {s}.OrdCarregamentoNFS_Numint ON OrdCarregamentoNFS (Numint);
CREATE TABLE IF NOT EXISTS {s}.OrdCarregamentoNFSit (
    Id_item         INTEGER PRIMARY KEY AUTOINCREMENT,
    Numord          INT NOT NULL REFERENCES OrdCarregamentoNFS (Numord) ON DELETE CASCADE,
    Numref          INT,
    Data            DATETIME,
    Valor           NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.OrdCarregamentoNFSit_Numord ON OrdCarregamentoNFSit (Numord);
CREATE TABLE IF NOT EXISTS {s}.FreteContratado (
    Transportadora  INT NOT NULL,
    "Região"        VARCHAR(6) COLLATE PTBR_CI_AI NOT NULL,
    Frete           NUMERIC(15,4),
    "Ad Valorem"    NUMERIC(15,4),
    GRIS            NUMERIC(15,4),
    Taxa            NUMERIC(15,4),
    ICMS            NUMERIC(15,4),
    "Pedágio"       NUMERIC(15,4),
    PRIMARY KEY (Transportadora, "Região")
);
)sql";

// The next number of each kind of loading order's print, taken and moved on in the print's own
// transaction so two workstations never print one number.
const char *const kNumeracaoDasOrdens = R"sql(
CREATE TABLE IF NOT EXISTS {s}.NumeracaoOrdemCarregamento (
    Tabela   VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    Proxima  INT NOT NULL
);
)sql";

// The documents the national distribution delivers to each branch, one row per branch and NSU
// and one per branch and access key, so two desks asking at once cannot store a document twice;
// and the moments the distribution was asked, which keep the branch to one query an hour.
const char *const kDistribuicaoDFe = R"sql(
CREATE TABLE IF NOT EXISTS {s}.DFe (
    id                 INTEGER PRIMARY KEY AUTOINCREMENT,
    Filial             VARCHAR(3)   COLLATE PTBR_CI_AI NOT NULL,
    NSU                INT          NOT NULL,
    Modelo             VARCHAR(2)   COLLATE PTBR_CI_AI,
    Chave              VARCHAR(44)  COLLATE PTBR_CI_AI NOT NULL,
    CNPJ               VARCHAR(14)  COLLATE PTBR_CI_AI,
    Nome               VARCHAR(100) COLLATE PTBR_CI_AI,
    "Emissão"          DATETIME,
    Valor              NUMERIC(15,2),
    Ciencia            CHAR(1)      COLLATE PTBR_CI_AI,
    CienciaConfirmada  CHAR(1)      COLLATE PTBR_CI_AI,
    Finalidade         VARCHAR(12)  COLLATE PTBR_CI_AI,
    XML                TEXT         COLLATE PTBR_CI_AI,
    Status             CHAR(1)      COLLATE PTBR_CI_AI
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.DFe_NSU ON DFe (Filial, NSU);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.DFe_Chave ON DFe (Filial, Chave);
CREATE TABLE IF NOT EXISTS {s}.HoraBuscaDFe (
    ID_HoraBusca  INTEGER PRIMARY KEY AUTOINCREMENT,
    HoraBusca     DATETIME,
    Filial        VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL
);
CREATE INDEX IF NOT EXISTS {s}.HoraBuscaDFe_Filial ON HoraBuscaDFe (Filial, HoraBusca);
)sql";

// The ECF day reductions and their partial totals, which the Sintegra file's records 60 carry.
const char *const kReducoesDoECF = R"sql(
CREATE TABLE IF NOT EXISTS {s}.Registro60M (
    "Emissão"          DATETIME NOT NULL,
    Filial             VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    ContadorInicioDia  INT,
    ContadorFimDia     INT,
    ContadorRZ         INT,
    ContadorRO         INT,
    VendaBruta         NUMERIC(15,2),
    TotalizadorGeral   NUMERIC(15,2),
    PRIMARY KEY ("Emissão", Filial)
);
CREATE TABLE IF NOT EXISTS {s}.Registro60A (
    "Emissão"            DATETIME NOT NULL,
    Filial               VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    "SituaçãoAlíquota"   VARCHAR(4) COLLATE PTBR_CI_AI NOT NULL,
    TotalizadorParcial   NUMERIC(15,2),
    PRIMARY KEY ("Emissão", Filial, "SituaçãoAlíquota")
);
)sql";

// Several fiscal printers of a branch each reduce their day: the printer (an empty one for the
// rows kept before) joins the keys of the reductions and of their partial totals, which keep the
// order the printer reports them in.
const char *const kReducoesPorImpressora = R"sql(
CREATE TABLE IF NOT EXISTS {s}.Registro60M_Novo (
    "Emissão"          DATETIME NOT NULL,
    Filial             VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    Coddoc             VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL DEFAULT '',
    ContadorInicioDia  INT,
    ContadorFimDia     INT,
    ContadorRZ         INT,
    ContadorRO         INT,
    VendaBruta         NUMERIC(15,2),
    TotalizadorGeral   NUMERIC(15,2),
    PRIMARY KEY ("Emissão", Filial, Coddoc)
);
INSERT INTO {s}.Registro60M_Novo ("Emissão", Filial, ContadorInicioDia, ContadorFimDia, ContadorRZ, ContadorRO, VendaBruta, TotalizadorGeral)
SELECT "Emissão", Filial, ContadorInicioDia, ContadorFimDia, ContadorRZ, ContadorRO, VendaBruta, TotalizadorGeral FROM {s}.Registro60M;
DROP TABLE {s}.Registro60M;
ALTER TABLE {s}.Registro60M_Novo RENAME TO Registro60M;
CREATE TABLE IF NOT EXISTS {s}.Registro60A_Novo (
    "Emissão"            DATETIME NOT NULL,
    Filial               VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    Coddoc               VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL DEFAULT '',
    "SituaçãoAlíquota"   VARCHAR(4) COLLATE PTBR_CI_AI NOT NULL,
    TotalizadorParcial   NUMERIC(15,2),
    Ordem                INT,
    PRIMARY KEY ("Emissão", Filial, Coddoc, "SituaçãoAlíquota")
);
INSERT INTO {s}.Registro60A_Novo ("Emissão", Filial, "SituaçãoAlíquota", TotalizadorParcial)
SELECT "Emissão", Filial, "SituaçãoAlíquota", TotalizadorParcial FROM {s}.Registro60A;
DROP TABLE {s}.Registro60A;
ALTER TABLE {s}.Registro60A_Novo RENAME TO Registro60A;
)sql";
const char *const kReducoesPorImpressoraPostgres = R"sql(
ALTER TABLE {s}."Registro60M" ADD COLUMN IF NOT EXISTS "Coddoc" VARCHAR(3) COLLATE public.tessela_ci NOT NULL DEFAULT '';
ALTER TABLE {s}."Registro60A" ADD COLUMN IF NOT EXISTS "Coddoc" VARCHAR(3) COLLATE public.tessela_ci NOT NULL DEFAULT '';
ALTER TABLE {s}."Registro60A" ADD COLUMN IF NOT EXISTS "Ordem" INT;
DO $$
DECLARE chave text;
BEGIN
    SELECT conname INTO chave FROM pg_constraint WHERE conrelid = '{s}."Registro60M"'::regclass AND contype = 'p';
    IF chave IS NOT NULL THEN
        EXECUTE format('ALTER TABLE {s}."Registro60M" DROP CONSTRAINT %I', chave);
    END IF;
    SELECT conname INTO chave FROM pg_constraint WHERE conrelid = '{s}."Registro60A"'::regclass AND contype = 'p';
    IF chave IS NOT NULL THEN
        EXECUTE format('ALTER TABLE {s}."Registro60A" DROP CONSTRAINT %I', chave);
    END IF;
END $$;
ALTER TABLE {s}."Registro60M" ADD PRIMARY KEY ("Emissão", "Filial", "Coddoc");
ALTER TABLE {s}."Registro60A" ADD PRIMARY KEY ("Emissão", "Filial", "Coddoc", "SituaçãoAlíquota");
)sql";

// A product group's ICMS data per route and its CSTs per output CFOP, which its products take
// when they have none of their own.
const char *const kExcecoesDoGrupo = R"sql(
CREATE TABLE IF NOT EXISTS {s}."TIPREFExceçãoICMS" (
    Id                       INTEGER PRIMARY KEY AUTOINCREMENT,
    TIPREF                   VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL,
    UFOrigem                 VARCHAR(2) COLLATE PTBR_CI_AI,
    UFDestino                VARCHAR(2) COLLATE PTBR_CI_AI,
    "Aplicação"              CHAR(1) COLLATE PTBR_CI_AI,
    CST                      VARCHAR(2) COLLATE PTBR_CI_AI,
    AliquotaICMS             NUMERIC(15,4),
    "ReduçãoBase"            NUMERIC(15,4),
    MVA                      NUMERIC(15,4),
    FEM                      NUMERIC(15,4),
    "AlíquotaICMSST"         NUMERIC(15,4),
    CSOSN                    VARCHAR(3) COLLATE PTBR_CI_AI,
    AliquotaCargaTributaria  NUMERIC(15,4),
    cBenef                   VARCHAR(10) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."TIPREFExceçãoICMS_TIPREF" ON "TIPREFExceçãoICMS" (TIPREF);
CREATE TABLE IF NOT EXISTS {s}.TIPREFExcecoesCFOP (
    Id         INTEGER PRIMARY KEY AUTOINCREMENT,
    TIPREF     VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL,
    CFOP       VARCHAR(4) COLLATE PTBR_CI_AI,
    CSTIPI     VARCHAR(2) COLLATE PTBR_CI_AI,
    CSTPIS     VARCHAR(2) COLLATE PTBR_CI_AI,
    CSTCOFINS  VARCHAR(2) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.TIPREFExcecoesCFOP_TIPREF ON TIPREFExcecoesCFOP (TIPREF);
)sql";

// The first and last stock movements of each product, and of each product in each branch: the
// first and the last entry, the last exit, with the document, the item, the place and its branch,
// the registration, the quantity (an exit's as a positive figure), the unit value and the average
// cost at that moment. Ties on the moment go to the later item. The rows are those of MovEstoque,
// read from the items themselves: a view over that view would need the database's own functions
// whenever a revision makes a table again on SQLite.
const char *const kPrimeirosEUltimosMovimentos = R"sql(
CREATE VIEW IF NOT EXISTS {s}.PrimeiraEntrada AS
SELECT m.NUMREF, m.CODDOC, m.NUMDOC, m.SERDOC, m.NUMINT, m.ID_ITEM, m.valor, m.Qtde, m.Data AS datent, m."Custo médio", m.LOCAL, m.FILIAL, m.NUMCAD
FROM (SELECT e.*, row_number() OVER (PARTITION BY e.NUMREF ORDER BY e.Data, e.ID_ITEM) AS Posicao
      FROM (SELECT i.NUMREF AS NUMREF, d.CODDOC AS CODDOC, d.NUMDOC AS NUMDOC, d.SERDOC AS SERDOC, d.NUMINT AS NUMINT, i.ID_ITEM AS ID_ITEM,
             i.VALOR AS valor, i.QTDE AS Qtde, MomentoDoMovimento(coalesce(d.DATENT, d.DATAEMI)) AS Data,
             (SELECT c.CustoMedio FROM CustoMedioLocal c WHERE c.LOCAL = coalesce(i.LOCALIT, d.LOCAL) AND c.NUMREF = i.NUMREF
                AND c.DATA = (SELECT max(x.DATA) FROM CustoMedioLocal x WHERE x.LOCAL = c.LOCAL AND x.NUMREF = c.NUMREF
                                AND x.DATA <= MomentoDoMovimento(coalesce(d.DATENT, d.DATAEMI)))) AS "Custo médio",
             coalesce(i.LOCALIT, d.LOCAL) AS LOCAL, l.FILIAL AS FILIAL, d.FORNECEDOR AS NUMCAD
      FROM DOCPAGIT i JOIN DOCPAG d ON d.NUMINT = i.NUMINT JOIN REF r ON r.Numref = i.NUMREF
      LEFT JOIN LOCAL l ON l.LOCAL = coalesce(i.LOCALIT, d.LOCAL)
      WHERE d.TIPMOV = 'E' AND coalesce(i.TIPMOVIT, 'E') <> 'N' AND coalesce(i.Componente, 'N') <> 'S' AND coalesce(d.SITPGTO, '') <> 'C') e) m
WHERE m.Posicao = 1;
CREATE VIEW IF NOT EXISTS {s}.UltimaSaida AS
SELECT m.NUMREF, m.CODDOC, m.NUMDOC, m.SERDOC, m.NUMINT, m.ID_ITEM, m.valor, m.Qtde, m.Data AS datsai, m."Custo médio", m.LOCAL, m.FILIAL, m.NUMCAD
FROM (SELECT e.*, row_number() OVER (PARTITION BY e.NUMREF ORDER BY e.Data DESC, e.ID_ITEM DESC) AS Posicao
      FROM (SELECT i.NUMREF AS NUMREF, d.CODDOC AS CODDOC, d.NUMDOC AS NUMDOC, d.SERDOC AS SERDOC, d.NUMINT AS NUMINT, i.ID_ITEM AS ID_ITEM,
             i.VALOR AS valor, i.QTDE AS Qtde, MomentoDoMovimento(coalesce(d.DATSAI, d.DATAEMI)) AS Data,
             (SELECT c.CustoMedio FROM CustoMedioLocal c WHERE c.LOCAL = coalesce(i.LOCALIT, d.LOCAL) AND c.NUMREF = i.NUMREF
                AND c.DATA = (SELECT max(x.DATA) FROM CustoMedioLocal x WHERE x.LOCAL = c.LOCAL AND x.NUMREF = c.NUMREF
                                AND x.DATA <= MomentoDoMovimento(coalesce(d.DATSAI, d.DATAEMI)))) AS "Custo médio",
             coalesce(i.LOCALIT, d.LOCAL) AS LOCAL, l.FILIAL AS FILIAL, d.CLIENTE AS NUMCAD
      FROM DOCRECIT i JOIN DOCREC d ON d.NUMINT = i.NUMINT JOIN REF r ON r.Numref = i.NUMREF
      LEFT JOIN LOCAL l ON l.LOCAL = coalesce(i.LOCALIT, d.LOCAL)
      WHERE d.TIPMOV = 'S' AND coalesce(i.Componente, 'N') <> 'S' AND coalesce(d.SITPGTO, '') <> 'C') e) m
WHERE m.Posicao = 1;
CREATE VIEW IF NOT EXISTS {s}.UltimaEntradaPorFilial AS
SELECT m.NUMREF, m.FILIAL, m.CODDOC, m.NUMDOC, m.SERDOC, m.NUMINT, m.ID_ITEM, m.valor, m.Qtde, m.Data AS datent, m."Custo médio", m.LOCAL, m.NUMCAD
FROM (SELECT e.*, row_number() OVER (PARTITION BY e.NUMREF, e.FILIAL ORDER BY e.Data DESC, e.ID_ITEM DESC) AS Posicao
      FROM (SELECT i.NUMREF AS NUMREF, d.CODDOC AS CODDOC, d.NUMDOC AS NUMDOC, d.SERDOC AS SERDOC, d.NUMINT AS NUMINT, i.ID_ITEM AS ID_ITEM,
             i.VALOR AS valor, i.QTDE AS Qtde, MomentoDoMovimento(coalesce(d.DATENT, d.DATAEMI)) AS Data,
             (SELECT c.CustoMedio FROM CustoMedioLocal c WHERE c.LOCAL = coalesce(i.LOCALIT, d.LOCAL) AND c.NUMREF = i.NUMREF
                AND c.DATA = (SELECT max(x.DATA) FROM CustoMedioLocal x WHERE x.LOCAL = c.LOCAL AND x.NUMREF = c.NUMREF
                                AND x.DATA <= MomentoDoMovimento(coalesce(d.DATENT, d.DATAEMI)))) AS "Custo médio",
             coalesce(i.LOCALIT, d.LOCAL) AS LOCAL, l.FILIAL AS FILIAL, d.FORNECEDOR AS NUMCAD
      FROM DOCPAGIT i JOIN DOCPAG d ON d.NUMINT = i.NUMINT JOIN REF r ON r.Numref = i.NUMREF
      LEFT JOIN LOCAL l ON l.LOCAL = coalesce(i.LOCALIT, d.LOCAL)
      WHERE d.TIPMOV = 'E' AND coalesce(i.TIPMOVIT, 'E') <> 'N' AND coalesce(i.Componente, 'N') <> 'S' AND coalesce(d.SITPGTO, '') <> 'C') e WHERE e.FILIAL IS NOT NULL) m
WHERE m.Posicao = 1;
CREATE VIEW IF NOT EXISTS {s}.UltimaSaidaPorFilial AS
SELECT m.NUMREF, m.FILIAL, m.CODDOC, m.NUMDOC, m.SERDOC, m.NUMINT, m.ID_ITEM, m.valor, m.Qtde, m.Data AS datsai, m."Custo médio", m.LOCAL, m.NUMCAD
FROM (SELECT e.*, row_number() OVER (PARTITION BY e.NUMREF, e.FILIAL ORDER BY e.Data DESC, e.ID_ITEM DESC) AS Posicao
      FROM (SELECT i.NUMREF AS NUMREF, d.CODDOC AS CODDOC, d.NUMDOC AS NUMDOC, d.SERDOC AS SERDOC, d.NUMINT AS NUMINT, i.ID_ITEM AS ID_ITEM,
             i.VALOR AS valor, i.QTDE AS Qtde, MomentoDoMovimento(coalesce(d.DATSAI, d.DATAEMI)) AS Data,
             (SELECT c.CustoMedio FROM CustoMedioLocal c WHERE c.LOCAL = coalesce(i.LOCALIT, d.LOCAL) AND c.NUMREF = i.NUMREF
                AND c.DATA = (SELECT max(x.DATA) FROM CustoMedioLocal x WHERE x.LOCAL = c.LOCAL AND x.NUMREF = c.NUMREF
                                AND x.DATA <= MomentoDoMovimento(coalesce(d.DATSAI, d.DATAEMI)))) AS "Custo médio",
             coalesce(i.LOCALIT, d.LOCAL) AS LOCAL, l.FILIAL AS FILIAL, d.CLIENTE AS NUMCAD
      FROM DOCRECIT i JOIN DOCREC d ON d.NUMINT = i.NUMINT JOIN REF r ON r.Numref = i.NUMREF
      LEFT JOIN LOCAL l ON l.LOCAL = coalesce(i.LOCALIT, d.LOCAL)
      WHERE d.TIPMOV = 'S' AND coalesce(i.Componente, 'N') <> 'S' AND coalesce(d.SITPGTO, '') <> 'C') e WHERE e.FILIAL IS NOT NULL) m
WHERE m.Posicao = 1;
)sql";

// The same views on PostgreSQL, written for it.
const char *const kPrimeirosEUltimosMovimentosPostgres = R"sql(
CREATE OR REPLACE VIEW {s}."PrimeiraEntrada" AS
SELECT m."Produto" AS "NUMREF",
       m."Documento" AS "CODDOC",
       m."Número" AS "NUMDOC",
       m."Série" AS "SERDOC",
       m."IdDoc" AS "NUMINT",
       m."Ordem" AS "ID_ITEM",
       m."Valor" AS "valor",
       m."Qtde" AS "Qtde",
       m."Data" AS "datent",
       m."Custo médio" AS "Custo médio",
       m."Local" AS "LOCAL",
       m."Filial" AS "FILIAL",
       m."Cadastro" AS "NUMCAD"
FROM (SELECT e.*, row_number() OVER (PARTITION BY e."Produto" ORDER BY e."Data", e."Ordem") AS "Posicao"
      FROM {s}."MovEstoque" e WHERE e."tipmov" = 'E') m
WHERE m."Posicao" = 1;
CREATE OR REPLACE VIEW {s}."UltimaSaida" AS
SELECT m."Produto" AS "NUMREF",
       m."Documento" AS "CODDOC",
       m."Número" AS "NUMDOC",
       m."Série" AS "SERDOC",
       m."IdDoc" AS "NUMINT",
       m."Ordem" AS "ID_ITEM",
       m."Valor" AS "valor",
       -m."Qtde" AS "Qtde",
       m."Data" AS "datsai",
       m."Custo médio" AS "Custo médio",
       m."Local" AS "LOCAL",
       m."Filial" AS "FILIAL",
       m."Cadastro" AS "NUMCAD"
FROM (SELECT e.*, row_number() OVER (PARTITION BY e."Produto" ORDER BY e."Data" DESC, e."Ordem" DESC) AS "Posicao"
      FROM {s}."MovEstoque" e WHERE e."tipmov" = 'S') m
WHERE m."Posicao" = 1;
CREATE OR REPLACE VIEW {s}."UltimaEntradaPorFilial" AS
SELECT m."Produto" AS "NUMREF",
       m."Filial" AS "FILIAL",
       m."Documento" AS "CODDOC",
       m."Número" AS "NUMDOC",
       m."Série" AS "SERDOC",
       m."IdDoc" AS "NUMINT",
       m."Ordem" AS "ID_ITEM",
       m."Valor" AS "valor",
       m."Qtde" AS "Qtde",
       m."Data" AS "datent",
       m."Custo médio" AS "Custo médio",
       m."Local" AS "LOCAL",
       m."Cadastro" AS "NUMCAD"
FROM (SELECT e.*, row_number() OVER (PARTITION BY e."Produto", e."Filial" ORDER BY e."Data" DESC, e."Ordem" DESC) AS "Posicao"
      FROM {s}."MovEstoque" e WHERE e."tipmov" = 'E' AND e."Filial" IS NOT NULL) m
WHERE m."Posicao" = 1;
CREATE OR REPLACE VIEW {s}."UltimaSaidaPorFilial" AS
SELECT m."Produto" AS "NUMREF",
       m."Filial" AS "FILIAL",
       m."Documento" AS "CODDOC",
       m."Número" AS "NUMDOC",
       m."Série" AS "SERDOC",
       m."IdDoc" AS "NUMINT",
       m."Ordem" AS "ID_ITEM",
       m."Valor" AS "valor",
       -m."Qtde" AS "Qtde",
       m."Data" AS "datsai",
       m."Custo médio" AS "Custo médio",
       m."Local" AS "LOCAL",
       m."Cadastro" AS "NUMCAD"
FROM (SELECT e.*, row_number() OVER (PARTITION BY e."Produto", e."Filial" ORDER BY e."Data" DESC, e."Ordem" DESC) AS "Posicao"
      FROM {s}."MovEstoque" e WHERE e."tipmov" = 'S' AND e."Filial" IS NOT NULL) m
WHERE m."Posicao" = 1;
)sql";

// The fleet's maintenance: the meter history (readings and the meters installed), the models with
// their groups, tyre sizes, measurement bands and compartments, the intervention types, sequences
// and plans, the services catalogue, the service orders' items, checks and pending services, the
// subassemblies with their models, history and marks, the oil analyses and the places' risks.
const char *const kManutencaoDaFrota = R"sql(
CREATE TABLE IF NOT EXISTS {s}.GRUPOEQSM (
    CODIGO VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.MODELOSUBCONJSM (
    CODIGO VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.RegMarcV (
    Id_RegMarcV INTEGER PRIMARY KEY AUTOINCREMENT,
    "Veículo" INT,
    "Data" DATETIME,
    Medidor NUMERIC(15,4),
    Acumulado NUMERIC(15,4),
    "Operação" VARCHAR(30) COLLATE PTBR_CI_AI,
    "Tabela" VARCHAR(30) COLLATE PTBR_CI_AI,
    Id_Tabela INT
);
CREATE INDEX IF NOT EXISTS {s}."RegMarcV_Veículo" ON RegMarcV ("Veículo", "Data");
CREATE TABLE IF NOT EXISTS {s}.TROCAMARCADOR (
    Id_TrocaMarcador INTEGER PRIMARY KEY AUTOINCREMENT,
    MARCANT NUMERIC(15,4),
    CapacidadeMedidor NUMERIC(15,4)
);
CREATE TABLE IF NOT EXISTS {s}.DimPneuModEq (
    Id_DimPneuModEq INTEGER PRIMARY KEY AUTOINCREMENT,
    Modelo VARCHAR(10) COLLATE PTBR_CI_AI,
    "Dimensão" VARCHAR(20) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.DimPneuModEq_Modelo ON DimPneuModEq (Modelo);
CREATE TABLE IF NOT EXISTS {s}.FaixaMedSv (
    Modelo VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL,
    Compartimento VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL,
    "Serviço" VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL,
    LIMITE_INF NUMERIC(12,2),
    FX_NORMAL_INF NUMERIC(12,2),
    FX_NORMAL_SUP NUMERIC(12,2),
    LIMITE_SUP NUMERIC(12,2),
    PRIMARY KEY (Modelo, Compartimento, "Serviço")
);
CREATE TABLE IF NOT EXISTS {s}.COMPARTSM (
    CODIGO VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR(60) COLLATE PTBR_CI_AI,
    "TIPO" VARCHAR(10) COLLATE PTBR_CI_AI,
    CLASSIFICACAO VARCHAR(10) COLLATE PTBR_CI_AI,
    IMAGEM IMAGE
);
CREATE TABLE IF NOT EXISTS {s}.SERVTIPOSUBCONJSM (
    COMPARTIMENTO VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL,
    CODSERVICO VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL,
    PRIMARY KEY (COMPARTIMENTO, CODSERVICO)
);
CREATE TABLE IF NOT EXISTS {s}.COMPARTMOD (
    Id_COMPARTMOD INTEGER PRIMARY KEY AUTOINCREMENT,
    Modelo VARCHAR(10) COLLATE PTBR_CI_AI,
    Compartimento VARCHAR(10) COLLATE PTBR_CI_AI,
    Complemento VARCHAR(50) COLLATE PTBR_CI_AI,
    Inativo CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    LimiteDeConsumo NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}.COMPARTMOD_Modelo ON COMPARTMOD (Modelo);
CREATE TABLE IF NOT EXISTS {s}.DimPneuVc (
    Id_DimPneuVc INTEGER PRIMARY KEY AUTOINCREMENT,
    "Veículo" INT,
    "Dimensão" VARCHAR(20) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."DimPneuVc_Veículo" ON DimPneuVc ("Veículo");
CREATE TABLE IF NOT EXISTS {s}.IntMan (
    "Ordem" CHAR(1) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição" VARCHAR(60) COLLATE PTBR_CI_AI,
    "Tipo" VARCHAR(20) COLLATE PTBR_CI_AI,
    Compartimento CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    Parada CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    "TiposDeServiço" VARCHAR(250) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.SeqMan (
    "Nome" VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL,
    Intervalo INT NOT NULL,
    PRIMARY KEY ("Nome", Intervalo)
);
CREATE TABLE IF NOT EXISTS {s}.SeqManProg (
    Id_SeqManProg INTEGER PRIMARY KEY AUTOINCREMENT,
    "Tipo" VARCHAR(20) COLLATE PTBR_CI_AI,
    "Ordem" INT,
    "Progressão" INT,
    Sequencia INT
);
CREATE INDEX IF NOT EXISTS {s}.SeqManProg_Tipo ON SeqManProg ("Tipo", "Ordem");
CREATE TABLE IF NOT EXISTS {s}.PLANOINTERVMOD (
    NUMERO INTEGER PRIMARY KEY AUTOINCREMENT,
    MODELO VARCHAR(10) COLLATE PTBR_CI_AI,
    Ano VARCHAR(4) COLLATE PTBR_CI_AI,
    Ambiente VARCHAR(20) COLLATE PTBR_CI_AI,
    Complemento VARCHAR(50) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.PLANOINTERVMOD_MODELO ON PLANOINTERVMOD (MODELO);
CREATE TABLE IF NOT EXISTS {s}.ITPLANOINTERVSM (
    ID_Item INTEGER PRIMARY KEY AUTOINCREMENT,
    MODELO VARCHAR(10) COLLATE PTBR_CI_AI,
    PLANO INT,
    INTERV CHAR(1) COLLATE PTBR_CI_AI,
    COMPARTIMENTO VARCHAR(10) COLLATE PTBR_CI_AI,
    SERVICO VARCHAR(10) COLLATE PTBR_CI_AI,
    HORAS INT,
    HORAS_PRIMEIRA INT,
    CodMaterial VARCHAR(50) COLLATE PTBR_CI_AI,
    DescMaterial VARCHAR(200) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.ITPLANOINTERVSM_MODELO ON ITPLANOINTERVSM (MODELO, PLANO);
CREATE INDEX IF NOT EXISTS {s}.ITPLANOINTERVSM_SERVICO ON ITPLANOINTERVSM (SERVICO);
CREATE TABLE IF NOT EXISTS {s}.ITPLANOINTERVAG (
    ID_Item INT NOT NULL,
    ID_ItemAgregado INT NOT NULL,
    PRIMARY KEY (ID_Item, ID_ItemAgregado)
);
CREATE TABLE IF NOT EXISTS {s}.ITPLANOINTERVCP (
    ID_Item INT NOT NULL,
    ID_Componente INT NOT NULL,
    Obs VARCHAR(100) COLLATE PTBR_CI_AI,
    PRIMARY KEY (ID_Item, ID_Componente)
);
CREATE TABLE IF NOT EXISTS {s}.TABSER (
    CODIGO VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR(60) COLLATE PTBR_CI_AI,
    GrupoServ VARCHAR(10) COLLATE PTBR_CI_AI,
    "Tipo" VARCHAR(30) COLLATE PTBR_CI_AI,
    RESULTADO VARCHAR(250) COLLATE PTBR_CI_AI,
    TIPO_GRUPO VARCHAR(250) COLLATE PTBR_CI_AI,
    Uso CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'P',
    Inativo CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    eTrocaDeOleo CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    ServicoEmSubconjunto CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    TipoDeServicoSubconjunto CHAR(1) COLLATE PTBR_CI_AI,
    detalhamento TEXT COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.TABSER_GrupoServ ON TABSER (GrupoServ);
CREATE TABLE IF NOT EXISTS {s}.GrupoServ (
    CODIGO VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.ITOSINTERNASM (
    ID_ITOSINTERNA INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMOS INT,
    ITEM INT,
    CODSERVICO VARCHAR(10) COLLATE PTBR_CI_AI,
    GrupoServ VARCHAR(10) COLLATE PTBR_CI_AI,
    COMPARTIMENTO VARCHAR(10) COLLATE PTBR_CI_AI,
    SUBCONJUNTO INT,
    NovoSubconjunto INT,
    Pneu INT,
    "TIPO" CHAR(1) COLLATE PTBR_CI_AI,
    TIPOITEMOS CHAR(1) COLLATE PTBR_CI_AI,
    HORAS INT,
    ACUMDISP NUMERIC(15,4),
    DATAPREV DATETIME,
    ACUMINT NUMERIC(15,4),
    MARCPREV NUMERIC(15,4),
    STATUS CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'P',
    DATAREAL DATETIME,
    MARCREAL NUMERIC(15,4),
    HorimetroReal NUMERIC(15,4),
    Executor INT,
    LOGIN VARCHAR(100) COLLATE PTBR_CI_AI,
    SERVICO VARCHAR(999) COLLATE PTBR_CI_AI,
    "ServiçoExecutado" VARCHAR(2000) COLLATE PTBR_CI_AI,
    "Observações" VARCHAR(1000) COLLATE PTBR_CI_AI,
    MEDICAO NUMERIC(15,4),
    RESULTADO VARCHAR(20) COLLATE PTBR_CI_AI,
    VolumeTroca NUMERIC(15,4),
    ObsTroca VARCHAR(50) COLLATE PTBR_CI_AI,
    ItemImpeditivo CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N',
    AgregadoAoItem INT,
    IdItOSdeOrigem INT,
    Imprimir CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S'
);
CREATE INDEX IF NOT EXISTS {s}.ITOSINTERNASM_NUMOS ON ITOSINTERNASM (NUMOS);
CREATE INDEX IF NOT EXISTS {s}.ITOSINTERNASM_CODSERVICO ON ITOSINTERNASM (CODSERVICO);
CREATE TABLE IF NOT EXISTS {s}.ITOSINTERNACP (
    ID_ITOSINTERNA INT NOT NULL,
    ID_Componente INT NOT NULL,
    Obs VARCHAR(100) COLLATE PTBR_CI_AI,
    PRIMARY KEY (ID_ITOSINTERNA, ID_Componente)
);
CREATE TABLE IF NOT EXISTS {s}.SvPend (
    Id_SvPend INTEGER PRIMARY KEY AUTOINCREMENT,
    Equipamento VARCHAR(10) COLLATE PTBR_CI_AI,
    "Serviço" VARCHAR(10) COLLATE PTBR_CI_AI,
    Subconjunto INT,
    "Tipo" CHAR(1) COLLATE PTBR_CI_AI,
    "Marcação" NUMERIC(15,4),
    "Data" DATETIME,
    "Execução" NUMERIC(15,4),
    Obs VARCHAR(100) COLLATE PTBR_CI_AI,
    NUMOS INT,
    IdItOSdeOrigem INT
);
CREATE INDEX IF NOT EXISTS {s}.SvPend_Equipamento ON SvPend (Equipamento);
CREATE TABLE IF NOT EXISTS {s}.SUBCONJSM (
    ID_SUBCONJ INTEGER PRIMARY KEY AUTOINCREMENT,
    CODIGO VARCHAR(10) COLLATE PTBR_CI_AI,
    SERIE VARCHAR(25) COLLATE PTBR_CI_AI,
    MODELO VARCHAR(10) COLLATE PTBR_CI_AI,
    COMPARTIMENTO VARCHAR(10) COLLATE PTBR_CI_AI,
    EQUIPAMENTO VARCHAR(10) COLLATE PTBR_CI_AI,
    LocalDeEstoque VARCHAR(3) COLLATE PTBR_CI_AI,
    MARCACUM NUMERIC(15,4),
    AcumuladoUnid CHAR(1) COLLATE PTBR_CI_AI,
    ParametroDurabilidade NUMERIC(15,4),
    ServicoPreventivo VARCHAR(10) COLLATE PTBR_CI_AI,
    OBS VARCHAR(250) COLLATE PTBR_CI_AI,
    NUMREF INT,
    "Situação" VARCHAR(10) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.SUBCONJSM_CODIGO ON SUBCONJSM (CODIGO);
CREATE INDEX IF NOT EXISTS {s}.SUBCONJSM_EQUIPAMENTO ON SUBCONJSM (EQUIPAMENTO);
CREATE TABLE IF NOT EXISTS {s}.SubconjHis (
    ID_SUBCONJHis INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_SUBCONJ INT,
    "Data" DATETIME,
    "Operação" VARCHAR(10) COLLATE PTBR_CI_AI,
    "Histórico" VARCHAR(100) COLLATE PTBR_CI_AI,
    EQUIPAMENTO VARCHAR(10) COLLATE PTBR_CI_AI,
    Acumulado NUMERIC(15,4),
    Medidor NUMERIC(15,4),
    ID_DOCPAGIT INT,
    ID_DOCRECIT INT,
    ID_ITOSINTERNA INT,
    ID_PEDIDOIT INT,
    PEDIDO VARCHAR(50) COLLATE PTBR_CI_AI,
    NF VARCHAR(50) COLLATE PTBR_CI_AI,
    OSE VARCHAR(50) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.SubconjHis_ID_SUBCONJ ON SubconjHis (ID_SUBCONJ, "Data");
CREATE TABLE IF NOT EXISTS {s}.RegMarcSub (
    Id_RegMarcSub INTEGER PRIMARY KEY AUTOINCREMENT,
    Subconjunto VARCHAR(10) COLLATE PTBR_CI_AI,
    "Tipo" CHAR(1) COLLATE PTBR_CI_AI,
    "Data" DATETIME,
    Acumulado NUMERIC(15,4),
    "Operação" VARCHAR(30) COLLATE PTBR_CI_AI,
    "Tabela" VARCHAR(30) COLLATE PTBR_CI_AI,
    Id_Tabela INT
);
CREATE INDEX IF NOT EXISTS {s}.RegMarcSub_Subconjunto ON RegMarcSub (Subconjunto, "Tipo", "Data");
CREATE TABLE IF NOT EXISTS {s}.ResultadoDeAnaliseDeOleo (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    "Data" DATETIME,
    "Veículo" INT,
    COMPARTIMENTO VARCHAR(10) COLLATE PTBR_CI_AI,
    Resultado VARCHAR(20) COLLATE PTBR_CI_AI,
    "Observações" TEXT COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ResultadoDeAnaliseDeOleo_Veículo" ON ResultadoDeAnaliseDeOleo ("Veículo", COMPARTIMENTO, "Data");
CREATE TABLE IF NOT EXISTS {s}.RiscosSM (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    "Descrição" VARCHAR(200) COLLATE PTBR_CI_AI,
    Medidas TEXT COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.MedidasDeControle (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    "Local" VARCHAR(3) COLLATE PTBR_CI_AI,
    Risco INT
);
CREATE INDEX IF NOT EXISTS {s}.MedidasDeControle_Local ON MedidasDeControle ("Local");
)sql";
// An equipment code names orders and subassemblies as text, so two machines never share one.
const char *const kPrefixoDoEquipamento = R"sql(
CREATE UNIQUE INDEX IF NOT EXISTS {s}.EQUIPSM_PREFIXO ON EQUIPSM (PREFIXO);
)sql";
// The equipment as the reports and lookups join it: the maintenance record with its vehicle.
const char *const kVisaoDosEquipamentos = R"sql(
CREATE VIEW IF NOT EXISTS {s}.Equipamentos AS
SELECT e.PREFIXO AS Prefixo, v."Veículo" AS "Veículo", v."Local" AS "Local", v.MODELO AS Modelo, e.grupo AS grupo,
       v."Descrição" AS "Descrição", v.Tipo AS Tipo, v.Marca AS Marca, v.UnidadeMedidor AS UnidadeMedidor,
       e.Ambiente AS Ambiente, e.Complemento AS Complemento, e.CONJUNTO AS CONJUNTO, e.Classe AS Classe
FROM EQUIPSM e
JOIN "Veículo" v ON v."Veículo" = e."Veículo";
)sql";

// The shared schedule of maintenance and purchasing: one row per service order (with the
// requisition that names it, when there is one) and one per requisition of no order. The
// delivery columns follow the requisition's lines through the quotation map to the purchase
// order, its entry documents and the stock issues that name them.
#define TESSELA_PROGMAN_REQUISICAO                                                                                       \
    "r.\"Número\" AS \"Número de requisição\", r.Data AS \"Data da requisição\", r.Necessidade AS \"Data necessidade\", "   \
    "r.Reprogramada AS \"Data reprogramada\", "                                                                          \
    "(SELECT min(coalesce(pi.ENTREGA, p.ENTREGA)) FROM \"RequisiçãoIt\" ri JOIN MapcotIt mi ON mi.\"RequisiçãoIt\" = ri.\"Id_RequisiçãoIt\" " \
    "JOIN Pedidoit pi ON pi.NUMMAPIT = mi.NUMMAPIT JOIN PEDIDO p ON p.NUMPED = pi.NUMPED WHERE ri.\"Número\" = r.\"Número\") AS \"Data prevista entrega\", " \
    "(SELECT max(d.DATENT) FROM \"RequisiçãoIt\" ri JOIN MapcotIt mi ON mi.\"RequisiçãoIt\" = ri.\"Id_RequisiçãoIt\" "      \
    "JOIN Pedidoit pi ON pi.NUMMAPIT = mi.NUMMAPIT JOIN DOCPAGIT di ON di.Id_ItemPedidoIt = pi.ID_ITEM JOIN DOCPAG d ON d.NUMINT = di.NUMINT " \
    "WHERE ri.\"Número\" = r.\"Número\") AS \"Data entrega efetiva\", "                                                   \
    "(SELECT max(d.DATAEMI) FROM \"RequisiçãoIt\" ri JOIN DOCRECIT di ON di.\"RequisiçãoIt\" = ri.\"Id_RequisiçãoIt\" "     \
    "JOIN DOCREC d ON d.NUMINT = di.NUMINT WHERE ri.\"Número\" = r.\"Número\") AS \"Data saída estoque\", "                 \
    "r.Obs AS \"Histórico resumo da requisição\", "                                                                      \
    "(SELECT min(pi.NUMPED) FROM \"RequisiçãoIt\" ri JOIN MapcotIt mi ON mi.\"RequisiçãoIt\" = ri.\"Id_RequisiçãoIt\" "     \
    "JOIN Pedidoit pi ON pi.NUMMAPIT = mi.NUMMAPIT WHERE ri.\"Número\" = r.\"Número\") AS \"Número do pedido\", "           \
    "(SELECT min(mi.NUMMAP) FROM \"RequisiçãoIt\" ri JOIN MapcotIt mi ON mi.\"RequisiçãoIt\" = ri.\"Id_RequisiçãoIt\" "     \
    "WHERE ri.\"Número\" = r.\"Número\") AS \"Número do mapa\", "                                                         \
    "r.\"Situação\" AS \"Status do pedido\", "
const char *const kProgramacaoDeManutencao =
    "CREATE VIEW IF NOT EXISTS {s}.ProgMan AS\n"
    "SELECT 'OS' AS Tipo, o.EQUIPAMENTO AS Equipamento, CAST(NULL AS VARCHAR(40)) AS Setor, o.EQUIPAMENTO AS Destino, "
    "CASE WHEN length(o.CODOS) IN (12, 13) THEN substr(o.CODOS, 1, 4) || '-' || substr(o.CODOS, 5, 3) || '-' || "
    "substr(o.CODOS, 8, length(o.CODOS) - 8) || '-' || substr(o.CODOS, length(o.CODOS), 1) ELSE o.CODOS END AS \"Código da OS\", "
    "o.TIPOOS AS \"Tipo da OS\", o.DATASOLIC AS \"Data da solicitação\", o.\"Previsão\" AS \"Data prevista entrada\", "
    "o.Entrada AS \"Data entrada efetiva\", o.\"Saída\" AS \"Data saída\", o.OBS AS \"Histórico\", "
    TESSELA_PROGMAN_REQUISICAO
    "coalesce(lo.FILIAL, lr.FILIAL) AS Filial, o.NUMOS AS NUMOS, 'OS' AS \"Origem histórico resumo\", '1' AS Classe, "
    "o.SUBTIPO AS Subtipo, o.TIPOSV AS \"Tipo serviço\"\n"
    "FROM OSINTERNASM o\n"
    "LEFT JOIN \"Requisição\" r ON r.OS = o.NUMOS OR (r.OS IS NULL AND r.\"Número\" = o.\"Requisição\")\n"
    "LEFT JOIN EQUIPSM e ON e.PREFIXO = o.EQUIPAMENTO\n"
    "LEFT JOIN \"Veículo\" v ON v.\"Veículo\" = e.\"Veículo\"\n"
    "LEFT JOIN LOCAL lo ON lo.LOCAL = coalesce(o.Local, v.Local)\n"
    "LEFT JOIN LOCAL lr ON lr.LOCAL = r.Local\n"
    "UNION ALL\n"
    "SELECT 'Requisição', NULL, r.Setor, r.Setor, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    TESSELA_PROGMAN_REQUISICAO
    "lr.FILIAL, NULL, 'Requisição', '2', NULL, NULL\n"
    "FROM \"Requisição\" r\n"
    "LEFT JOIN LOCAL lr ON lr.LOCAL = r.Local\n"
    "WHERE NOT EXISTS (SELECT 1 FROM OSINTERNASM o WHERE o.NUMOS = r.OS OR (r.OS IS NULL AND o.\"Requisição\" = r.\"Número\"));\n";
#undef TESSELA_PROGMAN_REQUISICAO

// The fixed assets' own tables: the opening balances of an asset that starts from a base month,
// the month-end balances and movement lines the monthly calculation writes (one balance per
// asset, group and month), the occurrences, the reduction of every rate and the cost centre and
// place of an asset by validity, and the posting accounts of each asset account. Amounts the
// calculation carries keep six decimals, so a balance read back is the one written.
const char *const kAtivoImobilizado = R"sql(
CREATE TABLE IF NOT EXISTS {s}.BSEBEM (
    NUMBEM  INT NOT NULL,
    GRUPO   CHAR(1) COLLATE PTBR_CI_AI NOT NULL,
    VALBEM  NUMERIC(19,6),
    VALDEP  NUMERIC(19,6),
    PRIMARY KEY (NUMBEM, GRUPO)
);
CREATE TABLE IF NOT EXISTS {s}.SDOBEM (
    NUMBEM   INT NOT NULL,
    GRUPO    CHAR(1) COLLATE PTBR_CI_AI NOT NULL,
    DATASDO  DATETIME NOT NULL,
    VALBEM   NUMERIC(19,6),
    VALDEP   NUMERIC(19,6),
    PRIMARY KEY (NUMBEM, GRUPO, DATASDO)
);
CREATE INDEX IF NOT EXISTS {s}.SDOBEM_DATASDO ON SDOBEM (DATASDO);
CREATE TABLE IF NOT EXISTS {s}.LCTBEM (
    NUMLCT      INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMBEM      INT NOT NULL,
    GRUPO       CHAR(1) COLLATE PTBR_CI_AI NOT NULL,
    DATALCT     DATETIME NOT NULL,
    OCORRENCIA  CHAR(1) COLLATE PTBR_CI_AI NOT NULL,
    NUMOCO      INT,
    VALORDP     NUMERIC(19,6),
    VALORCB     NUMERIC(19,6),
    VALORCD     NUMERIC(19,6)
);
CREATE INDEX IF NOT EXISTS {s}.LCTBEM_NUMBEM ON LCTBEM (NUMBEM, DATALCT);
CREATE INDEX IF NOT EXISTS {s}.LCTBEM_DATALCT ON LCTBEM (DATALCT);
CREATE TABLE IF NOT EXISTS {s}.OCORBEM (
    NUMOCO      INTEGER PRIMARY KEY AUTOINCREMENT,
    NUMBEM      INT NOT NULL,
    DATAOCOR    DATETIME NOT NULL,
    OCORRENCIA  CHAR(1) COLLATE PTBR_CI_AI NOT NULL,
    SEQ         VARCHAR(2) COLLATE PTBR_CI_AI,
    CTALCT      VARCHAR(30) COLLATE PTBR_CI_AI,
    HISTORICO   VARCHAR(100) COLLATE PTBR_CI_AI,
    VALOR       NUMERIC(15,2),
    STATUS      CHAR(1) COLLATE PTBR_CI_AI,
    PERC        NUMERIC(15,4),
    PERCDEP     NUMERIC(15,4),
    CTAORIGEM   VARCHAR(30) COLLATE PTBR_CI_AI,
    NUMCAD      INT
);
CREATE INDEX IF NOT EXISTS {s}.OCORBEM_NUMBEM ON OCORBEM (NUMBEM, DATAOCOR);
CREATE TABLE IF NOT EXISTS {s}.REDTXDEP (
    DATINI   DATETIME NOT NULL PRIMARY KEY,
    PERCRED  NUMERIC(15,4)
);
CREATE TABLE IF NOT EXISTS {s}.BensContacc (
    NUMBEM   INT NOT NULL,
    Data     DATETIME NOT NULL,
    Contacc  VARCHAR(30) COLLATE PTBR_CI_AI,
    Local    VARCHAR(3) COLLATE PTBR_CI_AI,
    PRIMARY KEY (NUMBEM, Data)
);
CREATE TABLE IF NOT EXISTS {s}.TABCTA (
    CODCTA      VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    CTADEPACMC  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTADSPDEPC  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTACORMONC  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTACSTDEPC  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTAREAV     VARCHAR(30) COLLATE PTBR_CI_AI,
    CTADEPACMR  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTADSPDEPR  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTACORMONR  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTADIFIPCC  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTADEPACIC  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTADSPDDIC  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTACORMOIC  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTADIFIPCR  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTADEPACIR  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTADSPDDIR  VARCHAR(30) COLLATE PTBR_CI_AI,
    CTACORMOIR  VARCHAR(30) COLLATE PTBR_CI_AI
)
)sql";

// The place and cost centre of an asset at a date: the row of BensContacc with the greatest
// start not after the date, else the asset's own column; its depreciation rate likewise.
const char *const kAtivoImobilizadoPostgres = R"sql(
CREATE OR REPLACE FUNCTION public."ObterLocalBem"(bem bigint, data timestamp) RETURNS text LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT c."Local" FROM "BensContacc" c WHERE c."NUMBEM" = bem AND c."Data" <= data
                     ORDER BY c."Data" DESC LIMIT 1),
                    (SELECT b."LOCAL" FROM "BENS" b WHERE b."NUMBEM" = bem))::text
$$;
CREATE OR REPLACE FUNCTION public."ObterCentroDeCustoBem"(bem bigint, data timestamp) RETURNS text LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT c."Contacc" FROM "BensContacc" c WHERE c."NUMBEM" = bem AND c."Data" <= data
                     ORDER BY c."Data" DESC LIMIT 1),
                    (SELECT b."CONTACC" FROM "BENS" b WHERE b."NUMBEM" = bem))::text
$$;
CREATE OR REPLACE FUNCTION public."ObterTaxaBem"(bem bigint, data timestamp) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT t."Taxa" FROM "TXDEPBEM" t WHERE t."NUMBEM" = bem AND t."Data" <= data
                     ORDER BY t."Data" DESC LIMIT 1),
                    (SELECT b."TAXADEP" FROM "BENS" b WHERE b."NUMBEM" = bem))::double precision
$$;
CREATE OR REPLACE FUNCTION public."ObterTaxaBem"(bem bigint, data text) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."ObterTaxaBem"(bem, public.tsql_date_arg(data))
$$;
CREATE OR REPLACE FUNCTION public."ObterLocalBem"(bem bigint, data text) RETURNS text LANGUAGE sql STABLE AS $$
    SELECT public."ObterLocalBem"(bem, public.tsql_date_arg(data))
$$;
CREATE OR REPLACE FUNCTION public."ObterCentroDeCustoBem"(bem bigint, data text) RETURNS text LANGUAGE sql STABLE AS $$
    SELECT public."ObterCentroDeCustoBem"(bem, public.tsql_date_arg(data))
$$
)sql";

// The asset reports' figures of a date's month on PostgreSQL, as the embedded engine's
// functions give them: movement sums of LCTBEM, the cost balance moved by transfers, the account
// after the transfers made by the date and the next start of a cost-centre period.
const char *const kFuncoesDosRelatoriosDoAtivoPostgres = R"sql(
CREATE OR REPLACE FUNCTION public.tessela_soma_do_bem(bem bigint, data timestamp, codigos text[], grupo text, acumulada boolean)
RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(l."VALORDP"), 0)::double precision FROM "LCTBEM" l
    WHERE l."NUMBEM" = bem AND l."GRUPO" = grupo AND l."OCORRENCIA" = ANY (codigos)
      AND l."DATALCT" < date_trunc('month', data) + interval '1 month'
      AND (acumulada OR l."DATALCT" >= date_trunc('month', data))
$$;
CREATE OR REPLACE FUNCTION public.tessela_transferencia_do_bem(bem bigint, data timestamp, acumulada boolean)
RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(s."VALBEM"), 0)::double precision FROM "OCORBEM" o
    INNER JOIN "SDOBEM" s ON s."NUMBEM" = o."NUMBEM" AND s."GRUPO" = '0'
                         AND date_trunc('month', s."DATASDO") = date_trunc('month', o."DATAOCOR")
    WHERE o."NUMBEM" = bem AND o."OCORRENCIA" = '6' AND o."DATAOCOR" < date_trunc('month', data) + interval '1 month'
      AND (acumulada OR o."DATAOCOR" >= date_trunc('month', data))
$$;
CREATE OR REPLACE FUNCTION public."ObterBaixaBem"(bem bigint, data timestamp) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public.tessela_soma_do_bem(bem, data, ARRAY['8','9','A'], '0', false) $$;
CREATE OR REPLACE FUNCTION public."ObterAdiçãoBem"(bem bigint, data timestamp) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public.tessela_soma_do_bem(bem, data, ARRAY['0'], '0', false) $$;
CREATE OR REPLACE FUNCTION public."ObterAdiçãoAcumuladaBem"(bem bigint, data timestamp) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public.tessela_soma_do_bem(bem, data, ARRAY['0'], '0', true) $$;
CREATE OR REPLACE FUNCTION public."ObterDepreciacaoBem"(bem bigint, data timestamp) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public.tessela_soma_do_bem(bem, data, ARRAY['1'], '0', false) $$;
CREATE OR REPLACE FUNCTION public."ObterReavaliacaoBem"(bem bigint, data timestamp) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public.tessela_soma_do_bem(bem, data, ARRAY['2'], '1', false) $$;
CREATE OR REPLACE FUNCTION public."ObterReavaliacaoAcumuladaBem"(bem bigint, data timestamp) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public.tessela_soma_do_bem(bem, data, ARRAY['2'], '1', true) $$;
CREATE OR REPLACE FUNCTION public."ObterTransferenciaBem"(bem bigint, data timestamp) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public.tessela_transferencia_do_bem(bem, data, false) $$;
CREATE OR REPLACE FUNCTION public."ObterTransferenciaAcumuladaBem"(bem bigint, data timestamp) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public.tessela_transferencia_do_bem(bem, data, true) $$;
CREATE OR REPLACE FUNCTION public."ObterContaDoBem"(bem bigint, data timestamp) RETURNS text LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT o."CTALCT" FROM "OCORBEM" o WHERE o."NUMBEM" = bem AND o."OCORRENCIA" = '6' AND o."DATAOCOR" <= data
                     ORDER BY o."DATAOCOR" DESC, o."NUMOCO" DESC LIMIT 1),
                    (SELECT o."CTAORIGEM" FROM "OCORBEM" o WHERE o."NUMBEM" = bem AND o."OCORRENCIA" = '6'
                     ORDER BY o."DATAOCOR", o."NUMOCO" LIMIT 1),
                    (SELECT b."CODCTA" FROM "BENS" b WHERE b."NUMBEM" = bem))::text
$$;
CREATE OR REPLACE FUNCTION public."ObterProximaVigencaBem"(bem bigint, data timestamp) RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT min(c."Data") FROM "BensContacc" c WHERE c."NUMBEM" = bem AND c."Data" > data
$$;
)sql";
// The same figures for dates given as text.
const char *const kFuncoesDosRelatoriosDoAtivoTextoPostgres = R"sql(
CREATE OR REPLACE FUNCTION public."ObterBaixaBem"(bem bigint, data text) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."ObterBaixaBem"(bem, public.tsql_date_arg(data)) $$;
CREATE OR REPLACE FUNCTION public."ObterAdiçãoBem"(bem bigint, data text) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."ObterAdiçãoBem"(bem, public.tsql_date_arg(data)) $$;
CREATE OR REPLACE FUNCTION public."ObterAdiçãoAcumuladaBem"(bem bigint, data text) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."ObterAdiçãoAcumuladaBem"(bem, public.tsql_date_arg(data)) $$;
CREATE OR REPLACE FUNCTION public."ObterDepreciacaoBem"(bem bigint, data text) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."ObterDepreciacaoBem"(bem, public.tsql_date_arg(data)) $$;
CREATE OR REPLACE FUNCTION public."ObterReavaliacaoBem"(bem bigint, data text) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."ObterReavaliacaoBem"(bem, public.tsql_date_arg(data)) $$;
CREATE OR REPLACE FUNCTION public."ObterReavaliacaoAcumuladaBem"(bem bigint, data text) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."ObterReavaliacaoAcumuladaBem"(bem, public.tsql_date_arg(data)) $$;
CREATE OR REPLACE FUNCTION public."ObterTransferenciaBem"(bem bigint, data text) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."ObterTransferenciaBem"(bem, public.tsql_date_arg(data)) $$;
CREATE OR REPLACE FUNCTION public."ObterTransferenciaAcumuladaBem"(bem bigint, data text) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."ObterTransferenciaAcumuladaBem"(bem, public.tsql_date_arg(data)) $$;
CREATE OR REPLACE FUNCTION public."ObterContaDoBem"(bem bigint, data text) RETURNS text LANGUAGE sql STABLE AS $$
    SELECT public."ObterContaDoBem"(bem, public.tsql_date_arg(data)) $$;
CREATE OR REPLACE FUNCTION public."ObterProximaVigencaBem"(bem bigint, data text) RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT public."ObterProximaVigencaBem"(bem, public.tsql_date_arg(data)) $$
)sql";

// What documents realised of each forecast: every cost-centre row of a payable ('-') or a
// receivable ('+') that names a forecast in NUMPREV, a cancelled document and a forecast's own
// rows left out. Summed per FLUXO and NUMPREV by who reads it.
const char *const kRealizacoes = R"sql(
CREATE VIEW IF NOT EXISTS {s}.REALIZACOES AS
SELECT '-' AS FLUXO, c.NUMPREV AS NUMPREV, c.VALOR AS REALIZADO, c.NUMDOC AS NUMINT
FROM DOCPAGCC c INNER JOIN DOCPAG d ON d.NUMINT = c.NUMDOC
WHERE c.NUMPREV > 0 AND coalesce(d.Tipo, 'Comum') <> 'Previsão' AND coalesce(d.SITPGTO, '') <> 'C'
UNION ALL
SELECT '+', c.NUMPREV, c.VALOR, c.NUMDOC
FROM DOCRECCC c INNER JOIN DOCREC d ON d.NUMINT = c.NUMDOC
WHERE c.NUMPREV > 0 AND coalesce(d.Tipo, 'Comum') <> 'Previsão' AND coalesce(d.SITPGTO, '') <> 'C';
)sql";

// The classification of every document of both sides in one shape, one row per cost-centre row
// with its category and value, and a category without cost centres as a row of its own.
const char *const kDocfinCls = R"sql(
CREATE VIEW IF NOT EXISTS {s}.DocfinCls AS
SELECT c.NUMDOC AS NUMINT, '-' AS FLUXO, 'DOCPAG' AS Tabela, c.CONTAEV AS CONTAEV, c.CONTACC AS CONTACC, c.VALOR AS VALOR, c.VALPREV AS VALPREV
FROM DOCPAGCC c
UNION ALL
SELECT e.NUMDOC, '-', 'DOCPAG', e.CONTAEV, NULL, e.VALOR, e.VALPREV
FROM DOCPAGEV e WHERE NOT EXISTS (SELECT 1 FROM DOCPAGCC c WHERE c.NUMDOC = e.NUMDOC)
UNION ALL
SELECT c.NUMDOC, '+', 'DOCREC', c.CONTAEV, c.CONTACC, c.VALOR, c.VALPREV
FROM DOCRECCC c
UNION ALL
SELECT e.NUMDOC, '+', 'DOCREC', e.CONTAEV, NULL, e.VALOR, e.VALPREV
FROM DOCRECEV e WHERE NOT EXISTS (SELECT 1 FROM DOCRECCC c WHERE c.NUMDOC = e.NUMDOC);
)sql";

// The national taxation codes of the ISSQN with their descriptions, which a product's code
// names and the service invoice's print shows beside it.
const char *const kCodigosDeTributacaoNacional = R"sql(
CREATE TABLE IF NOT EXISTS {s}.cTribNac (
    CODIGO     VARCHAR(6) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    Descricao  VARCHAR(1000) COLLATE PTBR_CI_AI
);
)sql";

// The accounting period of PEMPRESA (DataIniLctoContabil to DataFinLctoContabil, both days
// allowed, and PermitirLctoContabil 'N' locking every day) holds for every writer of the journal:
// an entry outside it is neither added, changed, moved in or out, nor deleted, with its lines.
const char *const kPeriodoDosLancamentosContabeis = R"sql(
CREATE TRIGGER IF NOT EXISTS {s}.LCBA2Hdr_PeriodoInclusao BEFORE INSERT ON LCBA2Hdr
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM PEMPRESA WHERE coalesce(PermitirLctoContabil, 'S') = 'N'
    OR date(NEW.Data) < date(DataIniLctoContabil) OR date(NEW.Data) > date(DataFinLctoContabil))
BEGIN
    SELECT RAISE(ABORT, 'Não serão permitidos lançamentos fora desse período');
END;
CREATE TRIGGER IF NOT EXISTS {s}.LCBA2Hdr_PeriodoAlteracao BEFORE UPDATE ON LCBA2Hdr
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM PEMPRESA WHERE coalesce(PermitirLctoContabil, 'S') = 'N'
    OR date(NEW.Data) < date(DataIniLctoContabil) OR date(NEW.Data) > date(DataFinLctoContabil)
    OR date(OLD.Data) < date(DataIniLctoContabil) OR date(OLD.Data) > date(DataFinLctoContabil))
BEGIN
    SELECT RAISE(ABORT, 'Não serão permitidos lançamentos fora desse período');
END;
CREATE TRIGGER IF NOT EXISTS {s}.LCBA2Hdr_PeriodoExclusao BEFORE DELETE ON LCBA2Hdr
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM PEMPRESA WHERE coalesce(PermitirLctoContabil, 'S') = 'N'
    OR date(OLD.Data) < date(DataIniLctoContabil) OR date(OLD.Data) > date(DataFinLctoContabil))
BEGIN
    SELECT RAISE(ABORT, 'Não serão permitidos lançamentos fora desse período');
END;
CREATE TRIGGER IF NOT EXISTS {s}.LCBA2_PeriodoInclusao BEFORE INSERT ON LCBA2
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM PEMPRESA, LCBA2Hdr h WHERE h.NUMLCT = NEW.A02_NUMLCT
    AND (coalesce(PermitirLctoContabil, 'S') = 'N' OR date(h.Data) < date(DataIniLctoContabil) OR date(h.Data) > date(DataFinLctoContabil)))
BEGIN
    SELECT RAISE(ABORT, 'Não serão permitidos lançamentos fora desse período');
END;
CREATE TRIGGER IF NOT EXISTS {s}.LCBA2_PeriodoAlteracao BEFORE UPDATE ON LCBA2
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM PEMPRESA, LCBA2Hdr h WHERE h.NUMLCT IN (NEW.A02_NUMLCT, OLD.A02_NUMLCT)
    AND (coalesce(PermitirLctoContabil, 'S') = 'N' OR date(h.Data) < date(DataIniLctoContabil) OR date(h.Data) > date(DataFinLctoContabil)))
BEGIN
    SELECT RAISE(ABORT, 'Não serão permitidos lançamentos fora desse período');
END;
CREATE TRIGGER IF NOT EXISTS {s}.LCBA2_PeriodoExclusao BEFORE DELETE ON LCBA2
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM PEMPRESA, LCBA2Hdr h WHERE h.NUMLCT = OLD.A02_NUMLCT
    AND (coalesce(PermitirLctoContabil, 'S') = 'N' OR date(h.Data) < date(DataIniLctoContabil) OR date(h.Data) > date(DataFinLctoContabil)))
BEGIN
    SELECT RAISE(ABORT, 'Não serão permitidos lançamentos fora desse período');
END
)sql";
// The journal-entry files imported, by their content's digest: a file is imported once.
const char *const kArquivosDaImportacaoContabil = R"sql(
CREATE TABLE IF NOT EXISTS {s}.ImportacaoContabilArquivo (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    Digesto   VARCHAR(64) COLLATE PTBR_CI_AI NOT NULL,
    Arquivo   VARCHAR(260) COLLATE PTBR_CI_AI,
    Data      DATETIME,
    Operador  VARCHAR(50) COLLATE PTBR_CI_AI
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.ImportacaoContabilArquivo_Digesto ON ImportacaoContabilArquivo (Digesto);
)sql";
// The consortia of the two firms, the company database each firm keeps its books in, and the
// month's distributions written into each database (one per consortium and month).
const char *const kConsorcios = R"sql(
CREATE TABLE IF NOT EXISTS {s}.ConsorciosZRB (
    IDConsorcio      INT NOT NULL PRIMARY KEY,
    Nome             VARCHAR(60) COLLATE PTBR_CI_AI,
    CCOrigem         VARCHAR(20) COLLATE PTBR_CI_AI,
    CCDestino        VARCHAR(20) COLLATE PTBR_CI_AI,
    ContraPartida    VARCHAR(30) COLLATE PTBR_CI_AI,
    PercentualZRB    NUMERIC(15,6),
    PercentualQuenor NUMERIC(15,6)
);
CREATE TABLE IF NOT EXISTS {s}.FirmaDoConsorcio (
    Firma  VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    Banco  VARCHAR(128) COLLATE PTBR_CI_AI NOT NULL
);
CREATE TABLE IF NOT EXISTS {s}.DistribuicaoDeConsorcio (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    IDConsorcio  INT NOT NULL,
    Mes          DATETIME NOT NULL,
    Banco        VARCHAR(128) COLLATE PTBR_CI_AI NOT NULL,
    NUMLCT       INT
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.DistribuicaoDeConsorcio_Chave ON DistribuicaoDeConsorcio (IDConsorcio, Mes, Banco);
)sql";
const char *const kDocumentosDoCIAP = R"sql(
CREATE TABLE IF NOT EXISTS {s}.DocEntradaCIAP (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    Bem             INT NOT NULL,
    Interno         INT,
    Produto         INT,
    ItemSequencial  INT,
    CodDocFiscal    VARCHAR(2) COLLATE PTBR_CI_AI,
    Numdoc          INT,
    Serdoc          VARCHAR(2) COLLATE PTBR_CI_AI,
    NumEmitente     INT,
    "Emissão"       DATETIME,
    IndEmitente     CHAR(1) COLLATE PTBR_CI_AI,
    Chave_NFE_CTE   VARCHAR(44) COLLATE PTBR_CI_AI,
    ICMS_OP         NUMERIC(15,2),
    ICMS_ST         NUMERIC(15,2),
    ICMS_FRT        NUMERIC(15,2),
    ICMS_DIF        NUMERIC(15,2),
    qtde            NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}.DocEntradaCIAP_Bem ON DocEntradaCIAP (Bem);
CREATE TABLE IF NOT EXISTS {s}."DocSaídaCIAP" (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    Bem             INT NOT NULL,
    Interno         INT,
    Produto         INT,
    ItemSequencial  INT,
    CodDocFiscal    VARCHAR(2) COLLATE PTBR_CI_AI,
    Numdoc          INT,
    Serdoc          VARCHAR(2) COLLATE PTBR_CI_AI,
    NumEmitente     INT,
    "Emissão"       DATETIME,
    IndEmitente     CHAR(1) COLLATE PTBR_CI_AI,
    Chave_NFE_CTE   VARCHAR(44) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."DocSaídaCIAP_Bem" ON "DocSaídaCIAP" (Bem);
CREATE TABLE IF NOT EXISTS {s}.OutrosCreditosCIAP (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    Bem               INT NOT NULL,
    "DataApuração"    DATETIME,
    DataInicial       DATETIME,
    DataFinal         DATETIME,
    NumeroParcela     INT,
    ValorParcela      NUMERIC(15,2),
    VL_TRIB_OC        NUMERIC(15,2),
    VL_TOTAL          NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.OutrosCreditosCIAP_Bem ON OutrosCreditosCIAP (Bem);
)sql";
const char *const kPeriodoDosLancamentosContabeisPostgres = R"sql(
CREATE OR REPLACE FUNCTION {s}."LancamentoContabilForaDoPeriodo"(data timestamp) RETURNS boolean LANGUAGE sql STABLE AS $$
SELECT EXISTS (SELECT 1 FROM {s}."PEMPRESA" p WHERE coalesce(p."PermitirLctoContabil", 'S') = 'N'
               OR data::date < p."DataIniLctoContabil"::date OR data::date > p."DataFinLctoContabil"::date)
$$;
CREATE OR REPLACE FUNCTION {s}."LCBA2Hdr_Periodo"() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF (TG_OP <> 'INSERT' AND {s}."LancamentoContabilForaDoPeriodo"(OLD."Data"))
       OR (TG_OP <> 'DELETE' AND {s}."LancamentoContabilForaDoPeriodo"(NEW."Data")) THEN
        RAISE EXCEPTION 'Não serão permitidos lançamentos fora desse período';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS "LCBA2Hdr_Periodo" ON {s}."LCBA2Hdr";
CREATE TRIGGER "LCBA2Hdr_Periodo" BEFORE INSERT OR UPDATE OR DELETE ON {s}."LCBA2Hdr"
FOR EACH ROW EXECUTE FUNCTION {s}."LCBA2Hdr_Periodo"();
CREATE OR REPLACE FUNCTION {s}."LCBA2_Periodo"() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF (TG_OP <> 'INSERT' AND EXISTS (SELECT 1 FROM {s}."LCBA2Hdr" h WHERE h."NUMLCT" = OLD."A02_NUMLCT"
                                      AND {s}."LancamentoContabilForaDoPeriodo"(h."Data")))
       OR (TG_OP <> 'DELETE' AND EXISTS (SELECT 1 FROM {s}."LCBA2Hdr" h WHERE h."NUMLCT" = NEW."A02_NUMLCT"
                                         AND {s}."LancamentoContabilForaDoPeriodo"(h."Data"))) THEN
        RAISE EXCEPTION 'Não serão permitidos lançamentos fora desse período';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS "LCBA2_Periodo" ON {s}."LCBA2";
CREATE TRIGGER "LCBA2_Periodo" BEFORE INSERT OR UPDATE OR DELETE ON {s}."LCBA2"
FOR EACH ROW EXECUTE FUNCTION {s}."LCBA2_Periodo"();
)sql";

// The journal as the accounting reports read it: each line with its entry's header, the document
// or bank entry it came from (kind, number, history), the branch, partnership and works. The
// person's name is the general database's and is joined by the report. The bank entry's account
// and the line's note are left out: an old company running its revisions again remakes those
// columns under the view.
const char *const kLancamentosContabeisDosRelatorios = R"sql(
CREATE VIEW IF NOT EXISTS {s}.LctoContabil AS
SELECT h.NUMLCT AS NUMLCT, h.Data AS Data, h.DataDeInclusao AS DataDeInclusao, h.DataUltimaAlteracao AS DataUltimaAlteracao,
       h.Filial AS Filial, h.SCP AS SCP, h.Tipo AS TIPO, h.Tipo AS "Tipo de contabilização",
       CASE WHEN h.ChaveDiario IS NOT NULL THEN 'DIARIO' WHEN h.ChaveDocpagvc IS NOT NULL THEN 'DOCPAGVC'
            WHEN h.ChaveDocpag IS NOT NULL THEN 'DOCPAG' WHEN h.ChaveDocrecvc IS NOT NULL THEN 'DOCRECVC'
            WHEN h.ChaveDocrec IS NOT NULL THEN 'DOCREC' ELSE 'LCBA2' END AS "TABELA ORIGEM",
       coalesce(h.ChaveDocpag, h.ChaveDocrec) AS Numint,
       CASE WHEN h.ChaveDocpag IS NOT NULL THEN 'DOCPAG' WHEN h.ChaveDocrec IS NOT NULL THEN 'DOCREC' END AS "Tipo do documento contabilizado",
       coalesce(p.NUMDOC, r.NUMDOC) AS "Documento contabilizado",
       trim(coalesce(p.CODDOC, r.CODDOC, '') || ' ' || coalesce(CAST(coalesce(p.NUMDOC, r.NUMDOC) AS VARCHAR(20)), '')) AS "Documento contabilizado por extenso",
       coalesce(p.HISTORICO, r.HISTORICO) AS "Histórico do documento contabilizado",
       h.ChaveDiario AS NUMLAN, b.NUMDOC AS "Documento bancário",
       trim(coalesce(b.CODDOC, '') || ' ' || coalesce(CAST(b.NUMDOC AS VARCHAR(20)), '')) AS "Documento bancário por extenso",
       b.FAVORECIDO AS Favorecido, b.HISTORICO AS "Historico do lançamento bancário",
       l.ID AS Id, l.A02_CODCTA AS A02_CODCTA, l.A02_D_C AS A02_D_C, l.A02_VALOR AS A02_VALOR, l.A02_HISTOR AS A02_HISTOR,
       l.NUMCAD AS NUMCAD, l.CONTACC AS CONTACC, l.NUMPLC AS NUMPLC, l.Tipo AS "Tipo partida",
       l.Obra AS Obra, a.A01_CODRED AS a01_codred, a.A01_DESCTA AS a01_descta
FROM LCBA2 l
INNER JOIN LCBA2Hdr h ON h.NUMLCT = l.A02_NUMLCT
LEFT JOIN LCBA1 a ON a.NUMPLC = l.NUMPLC AND a.A01_CODCTA = l.A02_CODCTA
LEFT JOIN DOCPAG p ON p.NUMINT = h.ChaveDocpag
LEFT JOIN DOCREC r ON r.NUMINT = h.ChaveDocrec
LEFT JOIN DIARIO b ON b.NUMLAN = h.ChaveDiario;
CREATE VIEW IF NOT EXISTS {s}.LctoContabilComCentroDeCusto AS
SELECT v.*, c.A09_DESCST AS A09_DESCST
FROM LctoContabil v LEFT JOIN LCBA9 c ON c.CONTACC = v.CONTACC
WHERE v.CONTACC IS NOT NULL;
CREATE VIEW IF NOT EXISTS {s}.lctocontabilporcadastro AS
SELECT v.*, a.A01_NATCTA AS A01_NATCTA
FROM LctoContabil v LEFT JOIN LCBA1 a ON a.NUMPLC = v.NUMPLC AND a.A01_CODCTA = v.A02_CODCTA;
CREATE VIEW IF NOT EXISTS {s}.LctoContabilPorLancamentoBancario AS
SELECT v.*, b.DATALAN AS DATALAN, b.D_C AS D_C, b.VALOR AS VALOR
FROM LctoContabil v INNER JOIN DIARIO b ON b.NUMLAN = v.NUMLAN;
)sql";
// The lines of an account in a plan, as every accounting report sums them.
const char *const kLinhasDaContaNoPlano = R"sql(
CREATE INDEX IF NOT EXISTS {s}.LCBA2_NUMPLC_A02_CODCTA ON LCBA2 (NUMPLC, A02_CODCTA);
)sql";
// The works view with its branch, which the works do not keep yet (a new company has it from the
// works' own revision, so running the revisions again finds the same view).
const char *const kObrasComFilial = R"sql(
CREATE VIEW IF NOT EXISTS {s}.vObra AS SELECT Nome, "Número", Data, DataInicio, CAST(NULL AS VARCHAR(3)) AS Filial FROM Obra;
)sql";

// The service orders' numbers: one counter row per year, place and kind, moved by the
// transaction that creates the order, so two workstations never take one number; and the codes
// themselves unique.
const char *const kContadorDasOrdensDeServico = R"sql(
CREATE TABLE IF NOT EXISTS {s}.ContadorOS (
    Ano     INT NOT NULL,
    Local   VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    TipoSV  CHAR(1) COLLATE PTBR_CI_AI NOT NULL,
    Ultimo  INT NOT NULL,
    PRIMARY KEY (Ano, Local, TipoSV)
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.OSINTERNASM_CODOS ON OSINTERNASM (CODOS);
CREATE INDEX IF NOT EXISTS {s}.OSINTERNASM_EQUIPAMENTO ON OSINTERNASM (EQUIPAMENTO);
CREATE INDEX IF NOT EXISTS {s}.SvPend_IdItOSdeOrigem ON SvPend (IdItOSdeOrigem);
CREATE INDEX IF NOT EXISTS {s}.ITOSINTERNASM_IdItOSdeOrigem ON ITOSINTERNASM (IdItOSdeOrigem);
)sql";

// Subassemblies: the code names one everywhere (its marks too), so it is unique.
const char *const kCodigoDosSubconjuntos = R"sql(
CREATE UNIQUE INDEX IF NOT EXISTS {s}.SUBCONJSM_CODIGO_Unico ON SUBCONJSM (CODIGO);
CREATE INDEX IF NOT EXISTS {s}.SubconjHis_ID_DOCPAGIT ON SubconjHis (ID_DOCPAGIT);
CREATE INDEX IF NOT EXISTS {s}.SubconjHis_ID_ITOSINTERNA ON SubconjHis (ID_ITOSINTERNA);
)sql";
// A service's last realisation is looked for among one machine's orders: by order and service
// together, so the engine never walks the service's items of the whole fleet.
const char *const kServicosDasOrdens = R"sql(
CREATE INDEX IF NOT EXISTS {s}.ITOSINTERNASM_NUMOS_CODSERVICO ON ITOSINTERNASM (NUMOS, CODSERVICO);
)sql";

// The cash flow's models: each a numbered list of lines, a line adding and subtracting the
// categories its combination's patterns match. The database numbers both: a line's ID is unique
// over every model, so within its own.
const char *const kModelosDoFluxo = R"sql(
CREATE TABLE IF NOT EXISTS {s}.ModeloFluxo (
    "Número"     INTEGER PRIMARY KEY AUTOINCREMENT,
    "Descrição"  VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.ModeloFluxoItens (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    "Número"      INT NOT NULL,
    Ordem         INT,
    "Título"      VARCHAR(50) COLLATE PTBR_CI_AI,
    "Combinação"  VARCHAR(200) COLLATE PTBR_CI_AI,
    Tipo          VARCHAR(10) COLLATE PTBR_CI_AI,
    Totalizador   VARCHAR(3) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.ModeloFluxoItens_Numero ON ModeloFluxoItens ("Número", Ordem);
)sql";

// Tyres: one row per physical tyre and one per event of it. The history kept before is
// made again with the identity and the columns of the movements; its rows keep their numbers.
// A wheel position of a vehicle holds one tyre: the index refuses a second (unmounted tyres have
// no vehicle, and nulls never collide).
const char *const kPneus = R"sql(
CREATE TABLE IF NOT EXISTS {s}.PNEU (
    ID_Pneu          INTEGER PRIMARY KEY AUTOINCREMENT,
    "Código"         VARCHAR(6) COLLATE PTBR_CI_AI,
    NUMREF           INT,
    "Série"          VARCHAR(30) COLLATE PTBR_CI_AI,
    "Situação"       VARCHAR(10) COLLATE PTBR_CI_AI,
    Estado           VARCHAR(10) COLLATE PTBR_CI_AI,
    "Veículo"        INT,
    "Posição"        VARCHAR(5) COLLATE PTBR_CI_AI,
    Eixo             VARCHAR(2) COLLATE PTBR_CI_AI,
    Acumulado        NUMERIC(15,4),
    AcumuladoUnid    VARCHAR(10) COLLATE PTBR_CI_AI,
    LocalDeEstoque   VARCHAR(3) COLLATE PTBR_CI_AI,
    Marca            VARCHAR(30) COLLATE PTBR_CI_AI,
    Modelo           VARCHAR(30) COLLATE PTBR_CI_AI,
    Borracha         VARCHAR(30) COLLATE PTBR_CI_AI,
    Desenho          VARCHAR(30) COLLATE PTBR_CI_AI,
    Sulco            NUMERIC(15,4),
    Valor            NUMERIC(15,2),
    "Estatística"    VARCHAR(1) COLLATE PTBR_CI_AI,
    OBS              TEXT COLLATE PTBR_CI_AI
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}."PNEU_Veículo_Posição" ON PNEU ("Veículo", "Posição");
CREATE INDEX IF NOT EXISTS {s}."PNEU_Código" ON PNEU ("Código");
)sql";
// The history made again in its full form: the key and the tyre take the new names (a file
// whose history was made so already keeps its own), every other column is copied, so the step
// holds when it runs again.
const char *const kHistoricoDosPneus = R"sql(
CREATE TABLE IF NOT EXISTS {s}.PneuHis_Novo (
    ID_PneuHis       INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Pneu          INT,
    "Data"           DATETIME,
    ID_DOCRECIT      INT,
    ID_PEDIDOIT      INT,
    "Operação"       VARCHAR(10) COLLATE PTBR_CI_AI,
    Estado           VARCHAR(10) COLLATE PTBR_CI_AI,
    "Veículo"        INT,
    "Posição"        VARCHAR(5) COLLATE PTBR_CI_AI,
    Eixo             VARCHAR(2) COLLATE PTBR_CI_AI,
    Medidor          NUMERIC(15,4),
    Acumulado        NUMERIC(15,4),
    Sulco            NUMERIC(15,4),
    "Histórico"      VARCHAR(100) COLLATE PTBR_CI_AI,
    Borracha         VARCHAR(30) COLLATE PTBR_CI_AI,
    Desenho          VARCHAR(30) COLLATE PTBR_CI_AI,
    ID_DOCPAGIT      INT,
    ID_Troca         INT,
    Pedido           VARCHAR(50) COLLATE PTBR_CI_AI,
    NF               VARCHAR(50) COLLATE PTBR_CI_AI,
    OSe              VARCHAR(50) COLLATE PTBR_CI_AI
);
INSERT INTO {s}.PneuHis_Novo (ID_PneuHis, ID_Pneu, "Data", ID_DOCRECIT, ID_PEDIDOIT, "Operação", Estado, "Veículo", "Posição", Eixo, Medidor, Acumulado, Sulco, "Histórico", Borracha, Desenho, ID_DOCPAGIT, ID_Troca, Pedido, NF, OSe)
    SELECT coalesce(ID_PneuHis, Id), coalesce(ID_Pneu, Pneu), "Data", coalesce(ID_DOCRECIT, NotaVenda), ID_PEDIDOIT, "Operação", Estado, "Veículo", "Posição", Eixo, Medidor, Acumulado, Sulco, "Histórico", Borracha, Desenho, ID_DOCPAGIT, ID_Troca, Pedido, NF, OSe
    FROM {s}.PneuHis;
DROP TABLE {s}.PneuHis;
ALTER TABLE {s}.PneuHis_Novo RENAME TO PneuHis;
)sql";
const char *const kHistoricoDosPneusPostgres = R"sql(
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = '{s}."PneuHis"'::regclass AND attname = 'Id' AND NOT attisdropped) THEN
        ALTER TABLE {s}."PneuHis" RENAME COLUMN "Id" TO "ID_PneuHis";
        ALTER TABLE {s}."PneuHis" RENAME COLUMN "Pneu" TO "ID_Pneu";
        ALTER TABLE {s}."PneuHis" RENAME COLUMN "NotaVenda" TO "ID_DOCRECIT";
        ALTER TABLE {s}."PneuHis" ALTER COLUMN "ID_PneuHis" ADD GENERATED BY DEFAULT AS IDENTITY;
        COMMENT ON COLUMN {s}."PneuHis"."ID_PneuHis" IS 'INTEGER';
        PERFORM setval(pg_get_serial_sequence('{s}."PneuHis"', 'ID_PneuHis'), coalesce(max("ID_PneuHis"), 0) + 1, false) FROM {s}."PneuHis";
    END IF;
END $$;
)sql";
// The tyre list finds the service note of a tyre's order item by the item.
const char *const kIndicesDoHistoricoDosPneus = R"sql(
CREATE INDEX IF NOT EXISTS {s}.PneuHis_ID_Pneu ON PneuHis (ID_Pneu, "Data");
CREATE INDEX IF NOT EXISTS {s}.PneuHis_ID_PEDIDOIT ON PneuHis (ID_PEDIDOIT);
CREATE INDEX IF NOT EXISTS {s}.DOCPAGIT_Id_ItemPedidoIt ON DOCPAGIT (Id_ItemPedidoIt);
)sql";

// The register of a fatura's origins, kept by the database: a document enters it when its
// fatura number is written after it (or one of its instalments) was marked transferred, and
// leaves it when the number is taken off. The program reads it and never writes it.
const char *const kOrigensDasFaturas = R"sql(
CREATE TRIGGER IF NOT EXISTS {s}.DOCPAG_OrigemDaFatura AFTER UPDATE OF FATURA ON DOCPAG
FOR EACH ROW WHEN coalesce(NEW.FATURA, 0) > 0
    AND (NEW.SITPGTO = 'T' OR EXISTS (SELECT 1 FROM DOCPAGVC v WHERE v.NUMINT = NEW.NUMINT AND v.SITPGTO = 'T'))
BEGIN
    INSERT OR REPLACE INTO DOCPAGOF (NUMINT, FATURA, SITAUTQUI) VALUES (NEW.NUMINT, NEW.FATURA, NEW.SITAUTQUI);
END;
CREATE TRIGGER IF NOT EXISTS {s}.DOCPAG_OrigemDesfeita AFTER UPDATE OF FATURA ON DOCPAG
FOR EACH ROW WHEN coalesce(NEW.FATURA, 0) <= 0
BEGIN
    DELETE FROM DOCPAGOF WHERE NUMINT = NEW.NUMINT;
END;
CREATE TRIGGER IF NOT EXISTS {s}.DOCREC_OrigemDaFatura AFTER UPDATE OF FATURA ON DOCREC
FOR EACH ROW WHEN coalesce(NEW.FATURA, 0) > 0
    AND (NEW.SITPGTO = 'T' OR EXISTS (SELECT 1 FROM DOCRECVC v WHERE v.NUMINT = NEW.NUMINT AND v.SITPGTO = 'T'))
BEGIN
    INSERT OR REPLACE INTO DOCRECOF (NUMINT, FATURA) VALUES (NEW.NUMINT, NEW.FATURA);
END;
CREATE TRIGGER IF NOT EXISTS {s}.DOCREC_OrigemDesfeita AFTER UPDATE OF FATURA ON DOCREC
FOR EACH ROW WHEN coalesce(NEW.FATURA, 0) <= 0
BEGIN
    DELETE FROM DOCRECOF WHERE NUMINT = NEW.NUMINT;
END
)sql";

const char *const kOrigensDasFaturasPostgres = R"sql(
CREATE OR REPLACE FUNCTION {s}."DOCPAG_OrigemDaFatura"() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(NEW."FATURA", 0) <= 0 THEN
        DELETE FROM {s}."DOCPAGOF" WHERE "NUMINT" = NEW."NUMINT";
    ELSIF NEW."SITPGTO" = 'T' OR EXISTS (SELECT 1 FROM {s}."DOCPAGVC" v WHERE v."NUMINT" = NEW."NUMINT" AND v."SITPGTO" = 'T') THEN
        INSERT INTO {s}."DOCPAGOF" ("NUMINT", "FATURA", "SITAUTQUI") VALUES (NEW."NUMINT", NEW."FATURA", NEW."SITAUTQUI")
        ON CONFLICT ("NUMINT") DO UPDATE SET "FATURA" = EXCLUDED."FATURA", "SITAUTQUI" = EXCLUDED."SITAUTQUI";
    END IF;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS "DOCPAG_OrigemDaFatura" ON {s}."DOCPAG";
CREATE TRIGGER "DOCPAG_OrigemDaFatura" AFTER UPDATE OF "FATURA" ON {s}."DOCPAG"
FOR EACH ROW EXECUTE FUNCTION {s}."DOCPAG_OrigemDaFatura"();
CREATE OR REPLACE FUNCTION {s}."DOCREC_OrigemDaFatura"() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(NEW."FATURA", 0) <= 0 THEN
        DELETE FROM {s}."DOCRECOF" WHERE "NUMINT" = NEW."NUMINT";
    ELSIF NEW."SITPGTO" = 'T' OR EXISTS (SELECT 1 FROM {s}."DOCRECVC" v WHERE v."NUMINT" = NEW."NUMINT" AND v."SITPGTO" = 'T') THEN
        INSERT INTO {s}."DOCRECOF" ("NUMINT", "FATURA") VALUES (NEW."NUMINT", NEW."FATURA")
        ON CONFLICT ("NUMINT") DO UPDATE SET "FATURA" = EXCLUDED."FATURA";
    END IF;
    RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS "DOCREC_OrigemDaFatura" ON {s}."DOCREC";
CREATE TRIGGER "DOCREC_OrigemDaFatura" AFTER UPDATE OF "FATURA" ON {s}."DOCREC"
FOR EACH ROW EXECUTE FUNCTION {s}."DOCREC_OrigemDaFatura"();
)sql";

// The works and budgets whole: the catalogue of unit-price compositions, the spreadsheet of each
// works with its composition items priced for it, the auxiliary rows that detail the auxiliary
// services, schedules, indirect costs, labour charges and the closing bulletins. Keys the database
// assigns; every child row found by its parent.
const char *const kObrasOrcamentos = R"sql(
CREATE TABLE IF NOT EXISTS {s}."Serviço" (
    "Número"     INT NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(50) COLLATE PTBR_CI_AI,
    Unidade      VARCHAR(3) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}."ItensServiço" (
    Identificador   INTEGER PRIMARY KEY AUTOINCREMENT,
    "Serviço"       INT NOT NULL,
    Material        INT,
    Qtde            NUMERIC(15,6),
    FatorProdutivo  NUMERIC(15,6)
);
CREATE INDEX IF NOT EXISTS {s}."ItensServiço_Serviço" ON "ItensServiço" ("Serviço");
CREATE TABLE IF NOT EXISTS {s}."ServiçosObra" (
    Identificador          INTEGER PRIMARY KEY AUTOINCREMENT,
    Obra                   INT NOT NULL,
    "Código"               VARCHAR(30) COLLATE PTBR_CI_AI,
    Titulo                 VARCHAR(500) COLLATE PTBR_CI_AI,
    UnidSol                VARCHAR(10) COLLATE PTBR_CI_AI,
    Qtde                   NUMERIC(15,6),
    "Serviço"              INT,
    BDI                    NUMERIC(15,6),
    "Produção"             NUMERIC(15,6),
    "Id_ItensServiçoObra"  INT
);
CREATE INDEX IF NOT EXISTS {s}."ServiçosObra_Obra" ON "ServiçosObra" (Obra);
CREATE INDEX IF NOT EXISTS {s}."ServiçosObra_Item" ON "ServiçosObra" ("Id_ItensServiçoObra");
CREATE TABLE IF NOT EXISTS {s}."ItensServiçoObra" (
    Identificador      INTEGER PRIMARY KEY AUTOINCREMENT,
    "Id_ServiçosObra"  INT NOT NULL,
    Material           INT,
    Qtde               NUMERIC(15,6),
    Valor              NUMERIC(15,6),
    Data               DATETIME,
    FatorProdutivo     NUMERIC(15,6),
    CustoImprodutivo   NUMERIC(15,6),
    ValorBase          NUMERIC(15,6)
);
CREATE INDEX IF NOT EXISTS {s}."ItensServiçoObra_Serviço" ON "ItensServiçoObra" ("Id_ServiçosObra");
CREATE INDEX IF NOT EXISTS {s}."ItensServiçoObra_Material" ON "ItensServiçoObra" (Material);
CREATE TABLE IF NOT EXISTS {s}."CronogramaServiçoObra" (
    Identificador      INTEGER PRIMARY KEY AUTOINCREMENT,
    "Id_ServiçosObra"  INT NOT NULL,
    "Programação"      INT,
    "Mês"              INT,
    Porcentual         INT,
    Inicio             INT,
    Final              INT
);
CREATE INDEX IF NOT EXISTS {s}."CronogramaServiçoObra_Serviço" ON "CronogramaServiçoObra" ("Id_ServiçosObra", "Programação");
CREATE TABLE IF NOT EXISTS {s}.CustoIndiretoObra (
    Identificador    INTEGER PRIMARY KEY AUTOINCREMENT,
    Obra             INT NOT NULL,
    "Classificação"  VARCHAR(20) COLLATE PTBR_CI_AI,
    Valor            NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.CustoIndiretoObra_Obra ON CustoIndiretoObra (Obra);
CREATE TABLE IF NOT EXISTS {s}.ItensCustoIndireto (
    Identificador  INTEGER PRIMARY KEY AUTOINCREMENT,
    Obra           INT NOT NULL,
    DespesaCls     VARCHAR(20) COLLATE PTBR_CI_AI,
    "Descrição"    VARCHAR(60) COLLATE PTBR_CI_AI,
    Qtde           NUMERIC(15,4),
    Valor          NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.ItensCustoIndireto_Obra ON ItensCustoIndireto (Obra);
CREATE TABLE IF NOT EXISTS {s}.EncargosSociaisObra (
    "Código"     VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.ItensEncargosSociaisObra (
    Identificador           INTEGER PRIMARY KEY AUTOINCREMENT,
    Id_EncargosSociaisObra  VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL,
    "Código"                VARCHAR(1) COLLATE PTBR_CI_AI,
    Sequencia               INT,
    "Descrição"             VARCHAR(60) COLLATE PTBR_CI_AI,
    Porcentual              NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}.ItensEncargosSociaisObra_Tabela ON ItensEncargosSociaisObra (Id_EncargosSociaisObra);
CREATE TABLE IF NOT EXISTS {s}.Boletim (
    "Número"  INT NOT NULL PRIMARY KEY,
    Obra      INT NOT NULL,
    Inicio    DATETIME,
    Final     DATETIME
);
CREATE INDEX IF NOT EXISTS {s}.Boletim_Obra ON Boletim (Obra);
CREATE TABLE IF NOT EXISTS {s}."Produção" (
    "Id_Produção"      INTEGER PRIMARY KEY AUTOINCREMENT,
    Boletim            INT NOT NULL,
    "Id_ServiçosObra"  INT,
    Qtde               NUMERIC(15,6)
);
CREATE INDEX IF NOT EXISTS {s}."Produção_Boletim" ON "Produção" (Boletim);
CREATE TABLE IF NOT EXISTS {s}.Consumo (
    Id_Consumo       INTEGER PRIMARY KEY AUTOINCREMENT,
    Boletim          INT NOT NULL,
    Insumo           INT,
    "Id_Produção"    INT,
    Equipamento      INT,
    Qtde             NUMERIC(15,6),
    Valor            NUMERIC(15,6),
    QtdePrevista     NUMERIC(15,6),
    QtdeComprada     NUMERIC(15,6),
    "Classificação"  VARCHAR(4) COLLATE PTBR_CI_AI,
    Dias             NUMERIC(15,4)
);
CREATE INDEX IF NOT EXISTS {s}.Consumo_Boletim ON Consumo (Boletim);
CREATE VIEW IF NOT EXISTS {s}.vObra AS
SELECT Nome, "Número", Data, DataInicio, Filial, Tipo, Cliente, "Centro de custo", "Duração", Fechamento FROM Obra;
)sql";

// The unit cost and price of a works row on PostgreSQL, as the embedded engine's functions give
// them: an item's cost by its input's kind, labour and equipment over the row's production (null
// or 0 counting 1), the auxiliary items at the cost stored for them; the works' factor from its
// rates when it keeps none. Unit values to six places, factors to four.
const char *const kCustosDasObrasPostgres = R"sql(
CREATE OR REPLACE FUNCTION public."ObterCustoUnitarioServico"(servico numeric) RETURNS double precision
LANGUAGE sql STABLE AS $$
    SELECT round(coalesce(sum(
        CASE WHEN r."TipoInsumo" = 'Mão de obra'
                 THEN coalesce(i."Qtde", 0) * coalesce(i."Valor", 0) / coalesce(nullif(s."Produção", 0), 1)
             WHEN r."TipoInsumo" = 'Equipamento'
                 THEN (coalesce(i."Qtde", 0) * coalesce(i."FatorProdutivo", 1) * coalesce(i."Valor", 0)
                       + coalesce(i."Qtde", 0) * (1 - coalesce(i."FatorProdutivo", 1)) * coalesce(i."CustoImprodutivo", 0))
                      / coalesce(nullif(s."Produção", 0), 1)
             ELSE coalesce(i."Qtde", 0) * coalesce(i."Valor", 0) END), 0)::numeric, 6)::double precision
    FROM "ServiçosObra" s JOIN "ItensServiçoObra" i ON i."Id_ServiçosObra" = s."Identificador"
    LEFT JOIN "REF" r ON r."Numref" = i."Material"
    WHERE s."Identificador" = servico
$$;
CREATE OR REPLACE FUNCTION public."ObterBDI"(obra numeric) RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
DECLARE
    o record;
    cd double precision;
    soma double precision;
BEGIN
    SELECT * INTO o FROM "Obra" WHERE "Número" = obra;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    IF o."BDI" IS NOT NULL THEN
        RETURN o."BDI"::double precision;
    END IF;
    SELECT coalesce(sum(coalesce(s."Qtde", 0) * public."ObterCustoUnitarioServico"(s."Identificador")), 0) INTO cd
    FROM "ServiçosObra" s WHERE s."Obra" = obra AND s."Id_ItensServiçoObra" IS NULL;
    IF abs(cd) < 0.0000004 THEN
        RETURN 1;
    END IF;
    soma := coalesce(o."Pis", 0) + coalesce(o."Cofins", 0) + coalesce(o."Iss", 0) + coalesce(o."Cpmf", 0) + coalesce(o."Irpj", 0)
          + coalesce(o."Cssl", 0) + coalesce(o."Despesa Financeira", 0) + coalesce(o."Despesa Administrativa", 0)
          + coalesce(o."Over especifico", 0) + coalesce(o."Imprevisto", 0) + coalesce(o."Over", 0) + coalesce(o."Lucro", 0);
    IF soma >= 100 THEN
        RETURN NULL;
    END IF;
    RETURN floor((cd + coalesce(o."Custo Indireto", 0)) / (1 - soma * 0.01) / cd * 10000 + 0.5001) / 10000;
END $$;
CREATE OR REPLACE FUNCTION public."ObterPrecoUnitarioServicoInformandoBDI"(servico numeric, bdi double precision) RETURNS double precision
LANGUAGE sql STABLE AS $$
    SELECT round((public."ObterCustoUnitarioServico"(servico) * coalesce(s."BDI"::double precision, bdi))::numeric, 6)::double precision
    FROM "ServiçosObra" s WHERE s."Identificador" = servico
$$;
CREATE OR REPLACE FUNCTION public."ObterPrecoUnitarioServico"(servico numeric) RETURNS double precision
LANGUAGE sql STABLE AS $$
    SELECT public."ObterPrecoUnitarioServicoInformandoBDI"(servico, public."ObterBDI"(s."Obra"))
    FROM "ServiçosObra" s WHERE s."Identificador" = servico
$$;
CREATE OR REPLACE FUNCTION public."ObterServicoPrincipal"(servico numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
    WITH RECURSIVE acima(id, item, nivel) AS (
        SELECT s."Identificador", s."Id_ItensServiçoObra", 0 FROM "ServiçosObra" s WHERE s."Identificador" = servico
        UNION ALL
        SELECT p."Identificador", p."Id_ItensServiçoObra", a.nivel + 1
        FROM acima a JOIN "ItensServiçoObra" i ON i."Identificador" = a.item
        JOIN "ServiçosObra" p ON p."Identificador" = i."Id_ServiçosObra"
        WHERE a.nivel < 40)
    SELECT id::integer FROM acima WHERE item IS NULL ORDER BY nivel LIMIT 1
$$;
)sql";

// The inputs each spreadsheet row of a works needs for its whole quantity: its items, an item an
// auxiliary row details replaced by that row's items at the item's quantity, 32 levels at most;
// labour and equipment over the production of the item's row.
// What purchases brought to each works and input, and what the works' bulletins consumed of it;
// labour the same, its quantity bought read as the people paid.
const char *const kSaldosDasObras = R"sql(
CREATE VIEW IF NOT EXISTS {s}.SaldoInsumo AS
SELECT x.Obra AS Obra, x.Insumo AS Insumo, sum(x.QtdeComprada) AS QtdeComprada, sum(x.ValorComprado) AS ValorComprado,
       sum(x.QtdeConsumida) AS QtdeConsumida, sum(x.ValorConsumido) AS ValorConsumido
FROM (SELECT coalesce(i.Obra, d.Obra) AS Obra, i.NUMREF AS Insumo, coalesce(i.QTDE, 0) AS QtdeComprada,
             coalesce(i.QTDE, 0) * coalesce(i.VALOR, 0) AS ValorComprado, 0 AS QtdeConsumida, 0 AS ValorConsumido
      FROM DOCPAGIT i JOIN DOCPAG d ON d.NUMINT = i.NUMINT
      WHERE coalesce(i.Obra, d.Obra) IS NOT NULL AND i.NUMREF IS NOT NULL
      UNION ALL
      SELECT b.Obra, c.Insumo, 0, 0, coalesce(c.Qtde, 0), coalesce(c.Qtde, 0) * coalesce(c.Valor, 0)
      FROM Consumo c JOIN Boletim b ON b."Número" = c.Boletim
      WHERE c.Insumo IS NOT NULL) x
GROUP BY x.Obra, x.Insumo;
CREATE VIEW IF NOT EXISTS {s}.SaldoMaoDeObra AS
SELECT s.Obra AS Obra, s.Insumo AS Insumo, s.QtdeComprada AS PessoasPagas, s.ValorComprado AS ValorPago,
       s.QtdeConsumida AS QtdeConsumida, s.ValorConsumido AS ValorConsumido
FROM SaldoInsumo s JOIN REF r ON r.NUMREF = s.Insumo
WHERE r.TipoInsumo = 'Mão de obra';
)sql";

const char *const kSaldosDasObrasPostgres = R"sql(
CREATE OR REPLACE VIEW {s}."SaldoInsumo" AS
SELECT x."Obra" AS "Obra", x."Insumo" AS "Insumo", sum(x."QtdeComprada") AS "QtdeComprada", sum(x."ValorComprado") AS "ValorComprado",
       sum(x."QtdeConsumida") AS "QtdeConsumida", sum(x."ValorConsumido") AS "ValorConsumido"
FROM (SELECT coalesce(i."Obra", d."Obra") AS "Obra", i."NUMREF" AS "Insumo", coalesce(i."QTDE", 0)::double precision AS "QtdeComprada",
             (coalesce(i."QTDE", 0) * coalesce(i."VALOR", 0))::double precision AS "ValorComprado",
             0::double precision AS "QtdeConsumida", 0::double precision AS "ValorConsumido"
      FROM {s}."DOCPAGIT" i JOIN {s}."DOCPAG" d ON d."NUMINT" = i."NUMINT"
      WHERE coalesce(i."Obra", d."Obra") IS NOT NULL AND i."NUMREF" IS NOT NULL
      UNION ALL
      SELECT b."Obra", c."Insumo", 0, 0, coalesce(c."Qtde", 0)::double precision, (coalesce(c."Qtde", 0) * coalesce(c."Valor", 0))::double precision
      FROM {s}."Consumo" c JOIN {s}."Boletim" b ON b."Número" = c."Boletim"
      WHERE c."Insumo" IS NOT NULL) x
GROUP BY x."Obra", x."Insumo";
CREATE OR REPLACE VIEW {s}."SaldoMaoDeObra" AS
SELECT s."Obra" AS "Obra", s."Insumo" AS "Insumo", s."QtdeComprada" AS "PessoasPagas", s."ValorComprado" AS "ValorPago",
       s."QtdeConsumida" AS "QtdeConsumida", s."ValorConsumido" AS "ValorConsumido"
FROM {s}."SaldoInsumo" s JOIN {s}."REF" r ON r."Numref" = s."Insumo"
WHERE r."TipoInsumo" = 'Mão de obra';
)sql";

// The receivable documents of each works, as the works' billing reads them.
const char *const kDocrecObra = R"sql(
CREATE VIEW IF NOT EXISTS {s}.vDocrecObra AS
SELECT NUMINT, Obra, DATAEMI, Tipo, TOTITENS AS Totitens, VALORLCTO AS Valorlcto FROM DOCREC WHERE Obra IS NOT NULL;
)sql";
const char *const kDocrecObraPostgres = R"sql(
CREATE OR REPLACE VIEW {s}."vDocrecObra" AS
SELECT "NUMINT", "Obra", "DATAEMI", "Tipo", "TOTITENS" AS "Totitens", "VALORLCTO" AS "Valorlcto" FROM {s}."DOCREC" WHERE "Obra" IS NOT NULL;
)sql";

// The multiplier starts as a real: quantities stored whole would otherwise divide as integers.
const char *const kListaDeInsumos = R"sql(
CREATE VIEW IF NOT EXISTS {s}.ListaDeInsumos AS
WITH RECURSIVE arvore (Obra, Principal, Linha, Multiplicador, Nivel) AS (
    SELECT s.Obra, s.Identificador, s.Identificador, 1.0 * coalesce(s.Qtde, 0), 1
    FROM "ServiçosObra" s WHERE s."Id_ItensServiçoObra" IS NULL
    UNION ALL
    SELECT a.Obra, a.Principal, x.Identificador, a.Multiplicador * coalesce(i.Qtde, 0), a.Nivel + 1
    FROM arvore a JOIN "ItensServiçoObra" i ON i."Id_ServiçosObra" = a.Linha
    JOIN "ServiçosObra" x ON x."Id_ItensServiçoObra" = i.Identificador
    WHERE a.Nivel < 32)
SELECT a.Obra AS Obra, a.Principal AS "Serviço", i.Material AS Material,
       sum(a.Multiplicador * coalesce(i.Qtde, 0)
           / CASE WHEN r.TipoInsumo IN ('Mão de obra', 'Equipamento') AND abs(coalesce(s."Produção", 0)) >= 0.0000004
                  THEN s."Produção" ELSE 1 END) AS Qtde
FROM arvore a JOIN "ServiçosObra" s ON s.Identificador = a.Linha
JOIN "ItensServiçoObra" i ON i."Id_ServiçosObra" = a.Linha
LEFT JOIN REF r ON r.NUMREF = i.Material
WHERE NOT EXISTS (SELECT 1 FROM "ServiçosObra" x WHERE x."Id_ItensServiçoObra" = i.Identificador)
GROUP BY a.Obra, a.Principal, i.Material;
)sql";
const char *const kListaDeInsumosPostgres = R"sql(
CREATE OR REPLACE VIEW {s}."ListaDeInsumos" AS
WITH RECURSIVE arvore ("Obra", "Principal", "Linha", "Multiplicador", "Nivel") AS (
    SELECT s."Obra", s."Identificador", s."Identificador", coalesce(s."Qtde", 0)::double precision, 1
    FROM {s}."ServiçosObra" s WHERE s."Id_ItensServiçoObra" IS NULL
    UNION ALL
    SELECT a."Obra", a."Principal", x."Identificador", a."Multiplicador" * coalesce(i."Qtde", 0)::double precision, a."Nivel" + 1
    FROM arvore a JOIN {s}."ItensServiçoObra" i ON i."Id_ServiçosObra" = a."Linha"
    JOIN {s}."ServiçosObra" x ON x."Id_ItensServiçoObra" = i."Identificador"
    WHERE a."Nivel" < 32)
SELECT a."Obra" AS "Obra", a."Principal" AS "Serviço", i."Material" AS "Material",
       sum(a."Multiplicador" * coalesce(i."Qtde", 0)::double precision
           / CASE WHEN r."TipoInsumo" IN ('Mão de obra', 'Equipamento') AND abs(coalesce(s."Produção", 0)) >= 0.0000004
                  THEN s."Produção"::double precision ELSE 1 END) AS "Qtde"
FROM arvore a JOIN {s}."ServiçosObra" s ON s."Identificador" = a."Linha"
JOIN {s}."ItensServiçoObra" i ON i."Id_ServiçosObra" = a."Linha"
LEFT JOIN {s}."REF" r ON r."Numref" = i."Material"
WHERE NOT EXISTS (SELECT 1 FROM {s}."ServiçosObra" x WHERE x."Id_ItensServiçoObra" = i."Identificador")
GROUP BY a."Obra", a."Principal", i."Material";
)sql";

// The trips of the transport documents, and the tank truck's rows to type: per place, each
// equipment there with every compartment of its model and every product it holds.
const char *const kCombustivelELubrificacao = R"sql(
CREATE TABLE IF NOT EXISTS {s}.DocViagens (
    Chave_Docrec    INT NOT NULL PRIMARY KEY,
    InicioJornada   DATETIME,
    ChegadaCanteiro DATETIME,
    SaidaCanteiro   DATETIME,
    FimJornada      DATETIME,
    KmInicial       NUMERIC(15,2),
    KmFinal         NUMERIC(15,2),
    ObsMotorista    VARCHAR(100) COLLATE PTBR_CI_AI,
    ValorAlmoco     NUMERIC(15,2),
    ValorJantar     NUMERIC(15,2),
    ValorPernoite   NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.DOCPAG_ID_Docpag ON DOCPAG (ID_Docpag);
CREATE INDEX IF NOT EXISTS {s}.DOCPAG_VinculoCTR ON DOCPAG (VinculoCTR);
CREATE INDEX IF NOT EXISTS {s}.DOCREC_VinculoCTR ON DOCREC (VinculoCTR);
CREATE VIEW IF NOT EXISTS {s}.AbastecimentoComboio AS
SELECT l.LOCAL AS "Local", l.DESCLOC AS Descloc, e.PREFIXO AS Prefixo, v."Descrição" AS "Descrição Equipamento",
       v.UnidadeMedidor AS UnidadeMedidor, c.CODIGO AS Compartimento, c.DESCRICAO AS "Descrição",
       p.NUMREF AS Numref, r.Ident AS Ident, 'R' AS "ModoDeLubrificação"
FROM EQUIPSM e
JOIN "Veículo" v ON v."Veículo" = e."Veículo"
JOIN LOCAL l ON l.LOCAL = v."Local"
JOIN COMPARTMOD m ON m.Modelo = v.MODELO AND coalesce(m.Inativo, 'N') <> 'S'
JOIN COMPARTSM c ON c.CODIGO = m.Compartimento
JOIN COMPARTMODCP p ON p.Id_COMPARTMOD = m.Id_COMPARTMOD AND p.Qtde > 0
JOIN REF r ON r.Numref = p.NUMREF;
)sql";

// The ICMS apuração of the tax file, one per branch and period, with its adjustments (their
// documents and processes), declaratory values, obligations and card operations.
const char *const kApuracaoICMSEFD = R"sql(
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSEFD" (
    "NumApuração"         INT NOT NULL PRIMARY KEY,
    Filial                VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    DataInicial           DATETIME NOT NULL,
    DataFinal             DATETIME NOT NULL,
    SaldoCredorAnterior   NUMERIC(15,2)
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}."ApuraçãoICMSEFD_Periodo" ON "ApuraçãoICMSEFD" (Filial, DataInicial, DataFinal);
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSEFDIT" (
    "NumApuraçãoIT"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuração"         INT NOT NULL,
    CodAjuste             VARCHAR(8) COLLATE PTBR_CI_AI,
    ComplementoAjuste     VARCHAR(100) COLLATE PTBR_CI_AI,
    ValorAjuste           NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSEFDIT_NumApuração" ON "ApuraçãoICMSEFDIT" ("NumApuração");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSEFDDocs" (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuraçãoIT"       INT NOT NULL,
    ValorAjuste           NUMERIC(15,2),
    NumEmitente           INT,
    CodDocFiscal          VARCHAR(2) COLLATE PTBR_CI_AI,
    "Número"              INT,
    "Série"               VARCHAR(4) COLLATE PTBR_CI_AI,
    "Subsérie"            INT,
    "Emissão"             DATETIME,
    ItemNumref            INT,
    CHV_DOCe              VARCHAR(44) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSEFDDocs_NumApuraçãoIT" ON "ApuraçãoICMSEFDDocs" ("NumApuraçãoIT");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSEFDProcs" (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuraçãoIT"       INT NOT NULL,
    "NúmeroDA"            VARCHAR(15) COLLATE PTBR_CI_AI,
    "NúmeroProc"          VARCHAR(15) COLLATE PTBR_CI_AI,
    Origem                VARCHAR(1) COLLATE PTBR_CI_AI,
    "DescriçãoProcesso"   VARCHAR(100) COLLATE PTBR_CI_AI,
    "DescriçãoComplementar" VARCHAR(100) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSEFDProcs_NumApuraçãoIT" ON "ApuraçãoICMSEFDProcs" ("NumApuraçãoIT");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSEFDITValDec" (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuração"         INT NOT NULL,
    CodInfoAdicional      VARCHAR(8) COLLATE PTBR_CI_AI,
    "DescriçãoComplementar" VARCHAR(100) COLLATE PTBR_CI_AI,
    Valor                 NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSEFDITValDec_NumApuração" ON "ApuraçãoICMSEFDITValDec" ("NumApuração");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSEFDITOpProp" (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuração"         INT NOT NULL,
    CodOR                 VARCHAR(3) COLLATE PTBR_CI_AI,
    ValorOR               NUMERIC(15,2),
    VencimentoOR          DATETIME,
    CodReceita            VARCHAR(20) COLLATE PTBR_CI_AI,
    "MêsReferência"       VARCHAR(6) COLLATE PTBR_CI_AI,
    "NúmeroProc"          VARCHAR(15) COLLATE PTBR_CI_AI,
    Origem                VARCHAR(1) COLLATE PTBR_CI_AI,
    "DescriçãoProcesso"   VARCHAR(100) COLLATE PTBR_CI_AI,
    "DescriçãoComplementar" VARCHAR(100) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSEFDITOpProp_NumApuração" ON "ApuraçãoICMSEFDITOpProp" ("NumApuração");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSEFD1600" (
    "NumApuração1600"     INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuração"         INT NOT NULL,
    Cadastro              INT,
    Tot_Credito           NUMERIC(15,2),
    Tot_Debito            NUMERIC(15,2),
    Intermediario         INT,
    Tot_VS                NUMERIC(15,2),
    Tot_ISS               NUMERIC(15,2),
    Tot_Outros            NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSEFD1600_NumApuração" ON "ApuraçãoICMSEFD1600" ("NumApuração");
)sql";

// The IPI apuração of the tax file, one per branch and period: the credit balance brought
// forward and the operator's adjustments.
// The processes of PIS and COFINS take numbers of up to 50 characters.
const char *const kNumeroDoProcessoPAG = R"sql(
UPDATE {s}.ProcessoRefPISCOFINSPAG SET "Número_Novo" = "Número";
ALTER TABLE {s}.ProcessoRefPISCOFINSPAG DROP COLUMN "Número";
ALTER TABLE {s}.ProcessoRefPISCOFINSPAG RENAME COLUMN "Número_Novo" TO "Número";
)sql";
const char *const kNumeroDoProcessoREC = R"sql(
UPDATE {s}.ProcessoRefPISCOFINSREC SET "Número_Novo" = "Número";
ALTER TABLE {s}.ProcessoRefPISCOFINSREC DROP COLUMN "Número";
ALTER TABLE {s}.ProcessoRefPISCOFINSREC RENAME COLUMN "Número_Novo" TO "Número";
)sql";
const char *const kNumeroDoProcessoPAGPostgres = R"sql(
UPDATE {s}."ProcessoRefPISCOFINSPAG" SET "Número_Novo" = "Número";
ALTER TABLE {s}."ProcessoRefPISCOFINSPAG" DROP COLUMN "Número";
ALTER TABLE {s}."ProcessoRefPISCOFINSPAG" RENAME COLUMN "Número_Novo" TO "Número";
)sql";
const char *const kNumeroDoProcessoRECPostgres = R"sql(
UPDATE {s}."ProcessoRefPISCOFINSREC" SET "Número_Novo" = "Número";
ALTER TABLE {s}."ProcessoRefPISCOFINSREC" DROP COLUMN "Número";
ALTER TABLE {s}."ProcessoRefPISCOFINSREC" RENAME COLUMN "Número_Novo" TO "Número";
)sql";

// The operator's 0145 of the EFD-Contribuições file, one per branch and period (the natures of
// operation its 0400 reads are the tax file's table).
const char *const kRegistrosContribuicoes = R"sql(
CREATE TABLE IF NOT EXISTS {s}."Reg0145EFDContribuições" (
    ID                   INTEGER PRIMARY KEY AUTOINCREMENT,
    Filial               VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    DataIni              DATETIME NOT NULL,
    DataFin              DATETIME NOT NULL,
    COD_INC_TRIB         VARCHAR(1) COLLATE PTBR_CI_AI,
    VL_REC_TOT           NUMERIC(15,2),
    VL_REC_ATIV          NUMERIC(15,2),
    VL_REC_DEMAIS_ATIV   NUMERIC(15,2),
    INFO_COMPL           TEXT COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."Reg0145EFDContribuições_Periodo" ON "Reg0145EFDContribuições" (Filial, DataIni, DataFin);
)sql";

const char *const kApuracaoIPIEFD = R"sql(
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoIPIEFD" (
    "NumApuração"         INT NOT NULL PRIMARY KEY,
    Filial                VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    DataInicial           DATETIME NOT NULL,
    DataFinal             DATETIME NOT NULL,
    SaldoCredorAnterior   NUMERIC(15,2)
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}."ApuraçãoIPIEFD_Periodo" ON "ApuraçãoIPIEFD" (Filial, DataInicial, DataFinal);
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoIPIEFDAjustes" (
    "NumApuraçãoAjustes"  INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuração"         INT NOT NULL,
    TipoAjuste            VARCHAR(1) COLLATE PTBR_CI_AI,
    "DescriçãoAjuste"     VARCHAR(100) COLLATE PTBR_CI_AI,
    CodAjuste             VARCHAR(3) COLLATE PTBR_CI_AI,
    ValorAjuste           NUMERIC(15,2),
    "NúmeroDoc"           VARCHAR(20) COLLATE PTBR_CI_AI,
    Origem                VARCHAR(1) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoIPIEFDAjustes_NumApuração" ON "ApuraçãoIPIEFDAjustes" ("NumApuração");
)sql";

// The CIAP apuração of the tax file (record G110), one per branch and period; empty
// ÚltimaAtualização until it is calculated.
const char *const kApuracaoCIAPEFD = R"sql(
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoCIAPEFD" (
    "NumApuração"         INT NOT NULL PRIMARY KEY,
    Filial                VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    DataInicial           DATETIME NOT NULL,
    DataFinal             DATETIME NOT NULL,
    SALDO_IN_ICMS         NUMERIC(15,2),
    SOM_PARC              NUMERIC(15,2),
    VL_TRIB_EXP           NUMERIC(15,2),
    VL_TOTAL              NUMERIC(15,2),
    SOM_ICMS_OC           NUMERIC(15,2),
    "ÚltimaAtualização"   DATETIME
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}."ApuraçãoCIAPEFD_Periodo" ON "ApuraçãoCIAPEFD" (Filial, DataInicial, DataFinal);
)sql";

// The natures of operation the items of the documents name (record 0400 of the tax file).
const char *const kNaturezasDeOperacao = R"sql(
CREATE TABLE IF NOT EXISTS {s}."NaturezaOperação" (
    COD_NAT               INT NOT NULL PRIMARY KEY,
    DESCR_NAT             VARCHAR(255) COLLATE PTBR_CI_AI
);
)sql";

// The control of the ICMS fiscal credits of the tax file (record 1200), per branch and period,
// and each credit's uses (1210).
const char *const kCreditosFiscaisEFD = R"sql(
CREATE TABLE IF NOT EXISTS {s}.EFDICMSCreditosFiscais (
    ID                    INT NOT NULL PRIMARY KEY,
    Filial                VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    DataInicial           DATETIME NOT NULL,
    DataFinal             DATETIME NOT NULL,
    COD_AJ_APUR           VARCHAR(8) COLLATE PTBR_CI_AI,
    SLD_CRED              NUMERIC(15,2),
    CRED_APR              NUMERIC(15,2),
    CRED_RECEB            NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.EFDICMSCreditosFiscais_Periodo ON EFDICMSCreditosFiscais (Filial, DataInicial, DataFinal);
CREATE TABLE IF NOT EXISTS {s}.EFDICMSCreditosFiscaisUtilizados (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_1200               INT NOT NULL,
    TIPO_UTIL             VARCHAR(4) COLLATE PTBR_CI_AI,
    NR_DOC                VARCHAR(20) COLLATE PTBR_CI_AI,
    VL_CRED_UTIL          NUMERIC(15,2),
    CHV_DOC               VARCHAR(44) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.EFDICMSCreditosFiscaisUtilizados_ID_1200 ON EFDICMSCreditosFiscaisUtilizados (ID_1200);
)sql";

// The ICMS sub-apuração of the tax file, one per branch and period, with its adjustments (their
// processes and document items), additional values and obligations; filled outside the program.
const char *const kSubApuracaoICMSEFD = R"sql(
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSEFDSA" (
    id                    INTEGER PRIMARY KEY AUTOINCREMENT,
    Filial                VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    DataInicial           DATETIME NOT NULL,
    DataFinal             DATETIME NOT NULL,
    SaldoCredorAnterior   NUMERIC(15,2)
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}."ApuraçãoICMSEFDSA_Periodo" ON "ApuraçãoICMSEFDSA" (Filial, DataInicial, DataFinal);
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSEFDSAIT" (
    id                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "idApuração"          INT NOT NULL,
    CodAjuste             VARCHAR(8) COLLATE PTBR_CI_AI,
    ComplementoAjuste     VARCHAR(100) COLLATE PTBR_CI_AI,
    ValorAjuste           NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSEFDSAIT_idApuração" ON "ApuraçãoICMSEFDSAIT" ("idApuração");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSEFDSAProcs" (
    id                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "IdSAIT"              INT NOT NULL,
    "NúmeroDA"            VARCHAR(15) COLLATE PTBR_CI_AI,
    "NúmeroProc"          VARCHAR(15) COLLATE PTBR_CI_AI,
    Origem                VARCHAR(1) COLLATE PTBR_CI_AI,
    "DescriçãoProcesso"   VARCHAR(100) COLLATE PTBR_CI_AI,
    "DescriçãoComplementar" VARCHAR(100) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSEFDSAProcs_IdSAIT" ON "ApuraçãoICMSEFDSAProcs" ("IdSAIT");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSEFDSADocs" (
    id                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "idSAIT"              INT NOT NULL,
    NumEmitente           INT,
    CodDocFiscal          VARCHAR(2) COLLATE PTBR_CI_AI,
    "Série"               VARCHAR(4) COLLATE PTBR_CI_AI,
    "SubSérie"            VARCHAR(3) COLLATE PTBR_CI_AI,
    "Número"              INT,
    "Emissão"             DATETIME,
    ItemNumref            INT,
    ValorAjuste           NUMERIC(15,2),
    CHV_DOCe              VARCHAR(44) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSEFDSADocs_idSAIT" ON "ApuraçãoICMSEFDSADocs" ("idSAIT");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSEFDSAITValDec" (
    id                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "idApuração"          INT NOT NULL,
    CodInfoAdicional      VARCHAR(8) COLLATE PTBR_CI_AI,
    Valor                 NUMERIC(15,2),
    "DescriçãoComplementar" VARCHAR(100) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSEFDSAITValDec_idApuração" ON "ApuraçãoICMSEFDSAITValDec" ("idApuração");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSEFDSAITOpProp" (
    id                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "idApuração"          INT NOT NULL,
    CodOR                 VARCHAR(3) COLLATE PTBR_CI_AI,
    ValorOR               NUMERIC(15,2),
    VencimentoOR          DATETIME,
    CodReceita            VARCHAR(20) COLLATE PTBR_CI_AI,
    "NúmeroProc"          VARCHAR(15) COLLATE PTBR_CI_AI,
    Origem                VARCHAR(1) COLLATE PTBR_CI_AI,
    "DescriçãoProcesso"   VARCHAR(100) COLLATE PTBR_CI_AI,
    "DescriçãoComplementar" VARCHAR(100) COLLATE PTBR_CI_AI,
    "MêsReferência"       VARCHAR(6) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSEFDSAITOpProp_idApuração" ON "ApuraçãoICMSEFDSAITOpProp" ("idApuração");
)sql";

// The ICMS ST apuração of the tax file, one per branch, period and state, with its adjustments
// (their processes and documents) and obligations.
const char *const kApuracaoICMSSTEFD = R"sql(
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSSTEFD" (
    "NumApuração"         INT NOT NULL PRIMARY KEY,
    Filial                VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    UF                    VARCHAR(2) COLLATE PTBR_CI_AI NOT NULL,
    DataInicial           DATETIME NOT NULL,
    DataFinal             DATETIME NOT NULL,
    SaldoCredorAnterior   NUMERIC(15,2)
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}."ApuraçãoICMSSTEFD_Periodo" ON "ApuraçãoICMSSTEFD" (Filial, DataInicial, DataFinal, UF);
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSSTEFDIT" (
    "NumApuraçãoIT"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuração"         INT NOT NULL,
    CodAjuste             VARCHAR(8) COLLATE PTBR_CI_AI,
    ComplementoAjuste     VARCHAR(100) COLLATE PTBR_CI_AI,
    ValorAjuste           NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSSTEFDIT_NumApuração" ON "ApuraçãoICMSSTEFDIT" ("NumApuração");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSSTEFDDocs" (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuraçãoIT"       INT NOT NULL,
    ValorAjuste           NUMERIC(15,2),
    NumEmitente           INT,
    CodDocFiscal          VARCHAR(2) COLLATE PTBR_CI_AI,
    "Número"              INT,
    "Série"               VARCHAR(4) COLLATE PTBR_CI_AI,
    "Subsérie"            INT,
    "Emissão"             DATETIME,
    ItemNumref            INT
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSSTEFDDocs_NumApuraçãoIT" ON "ApuraçãoICMSSTEFDDocs" ("NumApuraçãoIT");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSSTEFDProcs" (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuraçãoIT"       INT NOT NULL,
    "NúmeroDA"            VARCHAR(15) COLLATE PTBR_CI_AI,
    "NúmeroProc"          VARCHAR(15) COLLATE PTBR_CI_AI,
    Origem                VARCHAR(1) COLLATE PTBR_CI_AI,
    "DescriçãoProcesso"   VARCHAR(100) COLLATE PTBR_CI_AI,
    "DescriçãoComplementar" VARCHAR(100) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSSTEFDProcs_NumApuraçãoIT" ON "ApuraçãoICMSSTEFDProcs" ("NumApuraçãoIT");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSSTEFDITOpProp" (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuração"         INT NOT NULL,
    CodOR                 VARCHAR(3) COLLATE PTBR_CI_AI,
    ValorOR               NUMERIC(15,2),
    VencimentoOR          DATETIME,
    CodReceita            VARCHAR(20) COLLATE PTBR_CI_AI,
    "MêsReferência"       VARCHAR(6) COLLATE PTBR_CI_AI,
    "NúmeroProc"          VARCHAR(15) COLLATE PTBR_CI_AI,
    Origem                VARCHAR(1) COLLATE PTBR_CI_AI,
    "DescriçãoProcesso"   VARCHAR(100) COLLATE PTBR_CI_AI,
    "DescriçãoComplementar" VARCHAR(100) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSSTEFDITOpProp_NumApuração" ON "ApuraçãoICMSSTEFDITOpProp" ("NumApuração");
)sql";

// The DIFAL and FCP apuração of the tax file, one per branch, period and state, with its
// adjustments (their processes and documents) and obligations.
const char *const kApuracaoICMSDifalEFD = R"sql(
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSDifalEFD" (
    "NumApuração"         INT NOT NULL PRIMARY KEY,
    Filial                VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    UF                    VARCHAR(2) COLLATE PTBR_CI_AI NOT NULL,
    DataInicial           DATETIME NOT NULL,
    DataFinal             DATETIME NOT NULL,
    SaldoCredorAnterior   NUMERIC(15,2),
    SaldoCredorAnteriorFCP NUMERIC(15,2)
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}."ApuraçãoICMSDifalEFD_Periodo" ON "ApuraçãoICMSDifalEFD" (Filial, DataInicial, DataFinal, UF);
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSDifalEFDIT" (
    "NumApuraçãoIT"       INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuração"         INT NOT NULL,
    CodAjuste             VARCHAR(8) COLLATE PTBR_CI_AI,
    ComplementoAjuste     VARCHAR(100) COLLATE PTBR_CI_AI,
    ValorAjuste           NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSDifalEFDIT_NumApuração" ON "ApuraçãoICMSDifalEFDIT" ("NumApuração");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSDifalEFDDocs" (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuraçãoIT"       INT NOT NULL,
    ValorAjuste           NUMERIC(15,2),
    NumEmitente           INT,
    CodDocFiscal          VARCHAR(2) COLLATE PTBR_CI_AI,
    "Número"              INT,
    "Série"               VARCHAR(4) COLLATE PTBR_CI_AI,
    "Subsérie"            INT,
    "Emissão"             DATETIME,
    ItemNumref            INT,
    ChaveNfe              VARCHAR(44) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSDifalEFDDocs_NumApuraçãoIT" ON "ApuraçãoICMSDifalEFDDocs" ("NumApuraçãoIT");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSDifalEFDProcs" (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuraçãoIT"       INT NOT NULL,
    "NúmeroDA"            VARCHAR(15) COLLATE PTBR_CI_AI,
    "NúmeroProc"          VARCHAR(15) COLLATE PTBR_CI_AI,
    Origem                VARCHAR(1) COLLATE PTBR_CI_AI,
    "DescriçãoProcesso"   VARCHAR(100) COLLATE PTBR_CI_AI,
    "DescriçãoComplementar" VARCHAR(100) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSDifalEFDProcs_NumApuraçãoIT" ON "ApuraçãoICMSDifalEFDProcs" ("NumApuraçãoIT");
CREATE TABLE IF NOT EXISTS {s}."ApuraçãoICMSDifalEFDITOpProp" (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    "NumApuração"         INT NOT NULL,
    CodOR                 VARCHAR(3) COLLATE PTBR_CI_AI,
    ValorOR               NUMERIC(15,2),
    VencimentoOR          DATETIME,
    CodReceita            VARCHAR(20) COLLATE PTBR_CI_AI,
    "MêsReferência"       VARCHAR(6) COLLATE PTBR_CI_AI,
    "NúmeroProc"          VARCHAR(15) COLLATE PTBR_CI_AI,
    Origem                VARCHAR(1) COLLATE PTBR_CI_AI,
    "DescriçãoProcesso"   VARCHAR(100) COLLATE PTBR_CI_AI,
    "DescriçãoComplementar" VARCHAR(100) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}."ApuraçãoICMSDifalEFDITOpProp_NumApuração" ON "ApuraçãoICMSDifalEFDITOpProp" ("NumApuração");
)sql";

// The cost centres' kept balances: every change of LCBA9.SALDO, with the value it replaced, and
// for the balance editor's changes the date the operator aimed at and the balance found there.
// MovimentoCentroCusto: what moves a cost centre's balance, signed: the settled documents by
// their category and cost-centre share at their payment date with what was paid, a transfer's
// origin (the sum of its destinations, out) and each destination (in) at its date; cancelled
// documents and transfers move nothing.
// MovPorCC: the stock items booked to a cost centre (the item's, else its place's): an entry
// at its entry date with its quantity, unit value and total; an exit at its exit date with the
// quantity, value and total that went out, and in total the cost of what went out at the
// place's average cost then (0 when none is known), which the management statement counts as
// the cost of goods sold.
const char *const kSaldosDosCentrosDeCusto = R"sql(
CREATE TABLE IF NOT EXISTS {s}.SaldoCentroCustoAlteracao (
    ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    CONTACC        VARCHAR(20) COLLATE PTBR_CI_AI NOT NULL,
    Momento        DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    Operador       VARCHAR(128) COLLATE PTBR_CI_AI,
    SaldoAnterior  NUMERIC(15,2),
    SaldoNovo      NUMERIC(15,2),
    DataDoSaldo    DATETIME,
    SaldoNaData    NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.SaldoCentroCustoAlteracao_CONTACC ON SaldoCentroCustoAlteracao (CONTACC);
CREATE VIEW IF NOT EXISTS {s}.MovimentoCentroCusto AS
SELECT g.TABELA AS TABELA, g.NUMINT AS NUMINT, g.CONTACC AS CONTACC, g.FLUXO AS FLUXO, g.DATAPGTO AS DATA,
       CASE WHEN g.FLUXO = '+' THEN 1 ELSE -1 END * coalesce(g.VALORPAGO, g.VALOR) AS VALOR,
       g.CODDOC AS CODDOC, g.NUMDOC AS NUMDOC, g.NUMCAD AS NUMCAD, g.HISTORICO AS HISTORICO
FROM DocfinGCls g
WHERE g.SITPGTO = 'Q' AND g.CONTACC IS NOT NULL AND g.DATAPGTO IS NOT NULL
UNION ALL
SELECT 'DOCTRF', t.numint, t.contacc, '-', coalesce(t.datapgto, t.datavenc), -sum(ds.VALOR),
       'TRF', t.numint, NULL, t.historico
FROM DOCTRF t JOIN doctrfds ds ON ds.NUMINT = t.numint
WHERE coalesce(t.sitpgto, '') <> 'C' AND t.contacc IS NOT NULL
GROUP BY t.numint, t.contacc, t.datapgto, t.datavenc, t.historico
UNION ALL
SELECT 'DOCTRF', t.numint, ds.CONTACC, '+', coalesce(t.datapgto, t.datavenc), ds.VALOR,
       'TRF', t.numint, NULL, t.historico
FROM DOCTRF t JOIN doctrfds ds ON ds.NUMINT = t.numint
WHERE coalesce(t.sitpgto, '') <> 'C' AND ds.CONTACC IS NOT NULL;
CREATE VIEW IF NOT EXISTS {s}.MovPorCC AS
SELECT coalesce(i.CentroCustoIT, l.CONTACC) AS Contacc, coalesce(d.DATENT, d.DATAEMI) AS Data, d.Tipo AS Tipo,
       d.CODDOC || ' - ' || coalesce(CAST(d.NUMDOC AS VARCHAR(20)), '') AS Documento, d.NUMINT AS Interno, i.NUMREF AS Numref,
       r.TipRef AS Tipref, coalesce(i.LOCALIT, d.LOCAL) AS Local, coalesce(i.QTDE, 0) AS qtde, coalesce(i.VALOR, 0) AS Valor,
       coalesce(i.QTDE, 0) * coalesce(i.VALOR, 0) AS total, 0 AS "Qtde Saida", 0 AS "Valor Saida", 0 AS "Total Saida",
       c.A09_DESCST AS "Descrição Centro de custo", r.Ident AS Ident, r.Unidade AS Unidade
FROM DOCPAGIT i
JOIN DOCPAG d ON d.NUMINT = i.NUMINT
JOIN REF r ON r.Numref = i.NUMREF
LEFT JOIN LOCAL l ON l.LOCAL = coalesce(i.LOCALIT, d.LOCAL)
LEFT JOIN LCBA9 c ON c.CONTACC = coalesce(i.CentroCustoIT, l.CONTACC)
WHERE d.TIPMOV = 'E' AND coalesce(i.Componente, 'N') <> 'S' AND coalesce(d.SITPGTO, '') <> 'C'
UNION ALL
SELECT coalesce(i.CentroCustoIT, l.CONTACC), coalesce(d.DATSAI, d.DATAEMI), d.Tipo,
       d.CODDOC || ' - ' || coalesce(CAST(d.NUMDOC AS VARCHAR(20)), ''), d.NUMINT, i.NUMREF,
       r.TipRef, coalesce(i.LOCALIT, d.LOCAL), 0,
       coalesce((SELECT m.CustoMedio FROM CustoMedioLocal m WHERE m.LOCAL = coalesce(i.LOCALIT, d.LOCAL) AND m.NUMREF = i.NUMREF
                 AND m.DATA = (SELECT max(x.DATA) FROM CustoMedioLocal x WHERE x.LOCAL = m.LOCAL AND x.NUMREF = m.NUMREF
                               AND x.DATA <= coalesce(d.DATSAI, d.DATAEMI))), 0),
       coalesce(i.QTDE, 0) *
       coalesce((SELECT m.CustoMedio FROM CustoMedioLocal m WHERE m.LOCAL = coalesce(i.LOCALIT, d.LOCAL) AND m.NUMREF = i.NUMREF
                 AND m.DATA = (SELECT max(x.DATA) FROM CustoMedioLocal x WHERE x.LOCAL = m.LOCAL AND x.NUMREF = m.NUMREF
                               AND x.DATA <= coalesce(d.DATSAI, d.DATAEMI))), 0),
       coalesce(i.QTDE, 0), coalesce(i.VALOR, 0), coalesce(i.QTDE, 0) * coalesce(i.VALOR, 0),
       c.A09_DESCST, r.Ident, r.Unidade
FROM DOCRECIT i
JOIN DOCREC d ON d.NUMINT = i.NUMINT
JOIN REF r ON r.Numref = i.NUMREF
LEFT JOIN LOCAL l ON l.LOCAL = coalesce(i.LOCALIT, d.LOCAL)
LEFT JOIN LCBA9 c ON c.CONTACC = coalesce(i.CentroCustoIT, l.CONTACC)
WHERE upper(d.TIPMOV) = 'S' AND coalesce(i.Componente, 'N') <> 'S' AND coalesce(d.SITPGTO, '') <> 'C';
)sql";

// Every change of a cost centre's kept balance leaves its row in SaldoCentroCustoAlteracao,
// whoever writes LCBA9 and however: the value before and after (none before a new cost centre,
// none after a deleted one; an empty balance is 0), the login and the moment. A write that
// leaves the balance as it was leaves no row. The balance editor adds to its row the date it aimed at and the balance
// it found there.
const char *const kAlteracoesDoSaldoDoCentroDeCusto = R"sql(
CREATE TRIGGER IF NOT EXISTS {s}.LCBA9_SaldoInclusao AFTER INSERT ON LCBA9
FOR EACH ROW WHEN coalesce(NEW.SALDO, 0) <> 0
BEGIN
    INSERT INTO SaldoCentroCustoAlteracao (CONTACC, Operador, SaldoAnterior, SaldoNovo)
    VALUES (NEW.CONTACC, suser_sname(), NULL, NEW.SALDO);
END;
CREATE TRIGGER IF NOT EXISTS {s}.LCBA9_SaldoAlteracao AFTER UPDATE ON LCBA9
FOR EACH ROW WHEN coalesce(OLD.SALDO, 0) <> coalesce(NEW.SALDO, 0) OR OLD.CONTACC IS NOT NEW.CONTACC
BEGIN
    INSERT INTO SaldoCentroCustoAlteracao (CONTACC, Operador, SaldoAnterior, SaldoNovo)
    SELECT OLD.CONTACC, suser_sname(), OLD.SALDO, NULL WHERE OLD.CONTACC IS NOT NEW.CONTACC AND coalesce(OLD.SALDO, 0) <> 0;
    INSERT INTO SaldoCentroCustoAlteracao (CONTACC, Operador, SaldoAnterior, SaldoNovo)
    SELECT NEW.CONTACC, suser_sname(), coalesce(OLD.SALDO, 0), coalesce(NEW.SALDO, 0) WHERE OLD.CONTACC IS NEW.CONTACC;
    INSERT INTO SaldoCentroCustoAlteracao (CONTACC, Operador, SaldoAnterior, SaldoNovo)
    SELECT NEW.CONTACC, suser_sname(), NULL, NEW.SALDO WHERE OLD.CONTACC IS NOT NEW.CONTACC AND coalesce(NEW.SALDO, 0) <> 0;
END;
CREATE TRIGGER IF NOT EXISTS {s}.LCBA9_SaldoExclusao AFTER DELETE ON LCBA9
FOR EACH ROW WHEN coalesce(OLD.SALDO, 0) <> 0
BEGIN
    INSERT INTO SaldoCentroCustoAlteracao (CONTACC, Operador, SaldoAnterior, SaldoNovo)
    VALUES (OLD.CONTACC, suser_sname(), OLD.SALDO, NULL);
END
)sql";
// The operators may not write the audit table: the trigger writes it as its owner.
const char *const kAlteracoesDoSaldoDoCentroDeCustoPostgres = R"sql(
CREATE OR REPLACE FUNCTION {s}."LCBA9_Saldo"() RETURNS trigger LANGUAGE plpgsql
SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $lcba9saldo$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') AND coalesce(OLD."SALDO", 0) <> 0
       AND (TG_OP = 'DELETE' OR OLD."CONTACC" IS DISTINCT FROM NEW."CONTACC") THEN
        INSERT INTO {s}."SaldoCentroCustoAlteracao" ("CONTACC", "Operador", "SaldoAnterior", "SaldoNovo")
        VALUES (OLD."CONTACC", public.suser_sname(), OLD."SALDO", NULL);
    END IF;
    IF TG_OP = 'UPDATE' AND OLD."CONTACC" IS NOT DISTINCT FROM NEW."CONTACC" AND coalesce(OLD."SALDO", 0) <> coalesce(NEW."SALDO", 0) THEN
        INSERT INTO {s}."SaldoCentroCustoAlteracao" ("CONTACC", "Operador", "SaldoAnterior", "SaldoNovo")
        VALUES (NEW."CONTACC", public.suser_sname(), coalesce(OLD."SALDO", 0), coalesce(NEW."SALDO", 0));
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') AND coalesce(NEW."SALDO", 0) <> 0
       AND (TG_OP = 'INSERT' OR OLD."CONTACC" IS DISTINCT FROM NEW."CONTACC") THEN
        INSERT INTO {s}."SaldoCentroCustoAlteracao" ("CONTACC", "Operador", "SaldoAnterior", "SaldoNovo")
        VALUES (NEW."CONTACC", public.suser_sname(), NULL, NEW."SALDO");
    END IF;
    RETURN NULL;
END $lcba9saldo$;
DROP TRIGGER IF EXISTS "LCBA9_Saldo" ON {s}."LCBA9";
CREATE TRIGGER "LCBA9_Saldo" AFTER INSERT OR UPDATE OR DELETE ON {s}."LCBA9"
FOR EACH ROW EXECUTE FUNCTION {s}."LCBA9_Saldo"();
)sql";

// The referential charts of accounts of the ECD and of the FCONT, one layout, one row per
// referential account: the accounts of the chart are mapped to their codes.
const char *const kPlanosDeContasReferenciais = R"sql(
CREATE TABLE IF NOT EXISTS {s}.PlanoContasReferencial (
    ID                  INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_CTA_REF         VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL,
    "Descrição"         VARCHAR(250) COLLATE PTBR_CI_AI,
    "InícioValidade"    DATETIME,
    FimValidade         DATETIME,
    Tipo                VARCHAR(10) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.PlanoContasReferencial_COD_CTA_REF ON PlanoContasReferencial (COD_CTA_REF);
CREATE TABLE IF NOT EXISTS {s}.PlanoContasReferencialFCONT (
    ID                  INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_CTA_REF         VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL,
    "Descrição"         VARCHAR(250) COLLATE PTBR_CI_AI,
    "InícioValidade"    DATETIME,
    FimValidade         DATETIME,
    Tipo                VARCHAR(10) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.PlanoContasReferencialFCONT_COD_CTA_REF ON PlanoContasReferencialFCONT (COD_CTA_REF);
)sql";

// The accounting book's sub-account groups: the code an account of the chart names, its
// description and the nature its I053 lines carry.
const char *const kGruposDeSubcontas = R"sql(
CREATE TABLE IF NOT EXISTS {s}.GrupoSubContas (
    "Código"      VARCHAR(10) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"   VARCHAR(100) COLLATE PTBR_CI_AI,
    Natureza      VARCHAR(2) COLLATE PTBR_CI_AI
);
)sql";

// The accounting book's other participants of a period, as its window keeps them; and the
// result statements' lines, one row per line under a statement's title.
const char *const kLivroContabilDigital = R"sql(
CREATE TABLE IF NOT EXISTS {s}.CadastrosECD (
    id           INTEGER PRIMARY KEY AUTOINCREMENT,
    DataIni      DATETIME,
    DataFim      DATETIME,
    Nomecad      VARCHAR(50) COLLATE PTBR_CI_AI,
    cgccpf       VARCHAR(14) COLLATE PTBR_CI_AI,
    CRC          VARCHAR(30) COLLATE PTBR_CI_AI,
    Desctipo     VARCHAR(100) COLLATE PTBR_CI_AI,
    Tipo         INT,
    Email        VARCHAR(60) COLLATE PTBR_CI_AI,
    Fone         VARCHAR(11) COLLATE PTBR_CI_AI,
    UF           VARCHAR(2) COLLATE PTBR_CI_AI,
    Validade     VARCHAR(10) COLLATE PTBR_CI_AI,
    Sequencial   VARCHAR(20) COLLATE PTBR_CI_AI,
    Responsavel  VARCHAR(1) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.CadastrosECD_Periodo ON CadastrosECD (DataIni, DataFim);
CREATE TABLE IF NOT EXISTS {s}.DEMONSTRATIVO (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    Titulo        VARCHAR(30) COLLATE PTBR_CI_AI,
    Nome          VARCHAR(30) COLLATE PTBR_CI_AI,
    "Descrição"   TEXT COLLATE PTBR_CI_AI,
    Tipo          VARCHAR(1) COLLATE PTBR_CI_AI,
    IND_VL        VARCHAR(1) COLLATE PTBR_CI_AI,
    "Expressão"   TEXT COLLATE PTBR_CI_AI,
    NIVEL         INT,
    PAI           VARCHAR(30) COLLATE PTBR_CI_AI,
    Saldo         NUMERIC(14,2),
    "Mês"         VARCHAR(20) COLLATE PTBR_CI_AI,
    OrdMes        VARCHAR(1) COLLATE PTBR_CI_AI,
    Filial        VARCHAR(3) COLLATE PTBR_CI_AI,
    DescFil       VARCHAR(60) COLLATE PTBR_CI_AI,
    Contacc       VARCHAR(20) COLLATE PTBR_CI_AI,
    a09_descst    VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.DEMONSTRATIVO_Titulo ON DEMONSTRATIVO (Titulo, Nome);
)sql";

// The result statements' lines, one name per line of a title; the APRE models and their lines; the
// statement register the accounting book reads, each row marked with its run, and the runs: the one
// holding the database's lock (Trava 1) until its rows are read, and whether a run completed.
// A later line of a name already taken is renamed before the name becomes unique.
const char *const kNomeDaLinhaDoDemonstrativo = R"sql(
UPDATE {s}.DEMONSTRATIVO SET Nome = substr(Nome, 1, 20) || '~' || ID
 WHERE EXISTS (SELECT 1 FROM {s}.DEMONSTRATIVO d WHERE d.Titulo = DEMONSTRATIVO.Titulo AND d.Nome = DEMONSTRATIVO.Nome AND d.ID < DEMONSTRATIVO.ID);
DROP INDEX IF EXISTS {s}.DEMONSTRATIVO_Titulo;
CREATE UNIQUE INDEX IF NOT EXISTS {s}.DEMONSTRATIVO_Titulo ON DEMONSTRATIVO (Titulo, Nome);
)sql";
const char *const kNomeDaLinhaDoDemonstrativoPostgres = R"sql(
UPDATE {s}."DEMONSTRATIVO" d SET "Nome" = substr(d."Nome", 1, 20) || '~' || d."ID"
 WHERE EXISTS (SELECT 1 FROM {s}."DEMONSTRATIVO" o WHERE o."Titulo" = d."Titulo" AND o."Nome" = d."Nome" AND o."ID" < d."ID");
DROP INDEX IF EXISTS {s}."DEMONSTRATIVO_Titulo";
CREATE UNIQUE INDEX IF NOT EXISTS "DEMONSTRATIVO_Titulo" ON {s}."DEMONSTRATIVO" ("Titulo", "Nome");
)sql";
const char *const kDemonstrativos = R"sql(
CREATE TABLE IF NOT EXISTS {s}.ModeloAPRE (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    "Descrição"   VARCHAR(60) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.ModeloApreItens (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    IdModelo      INT NOT NULL REFERENCES ModeloAPRE (ID) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    Ordem         INT,
    "Descrição"   VARCHAR(100) COLLATE PTBR_CI_AI,
    Categorias    TEXT COLLATE PTBR_CI_AI,
    PosIni        INT,
    PosFim        INT,
    Subgrupo      VARCHAR(20) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.ModeloApreItens_IdModelo ON ModeloApreItens (IdModelo, Ordem);
CREATE TABLE IF NOT EXISTS {s}.RodadaRegJ150 (
    Rodada        INTEGER PRIMARY KEY AUTOINCREMENT,
    Trava         INT,
    Operador      VARCHAR(30) COLLATE PTBR_CI_AI,
    Computador    VARCHAR(60) COLLATE PTBR_CI_AI,
    Inicio        DATETIME,
    Concluida     VARCHAR(1) COLLATE PTBR_CI_AI
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}.RodadaRegJ150_Trava ON RodadaRegJ150 (Trava);
CREATE TABLE IF NOT EXISTS {s}.TempRegJ150 (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    Rodada        INT NOT NULL,
    Data          DATETIME,
    Nome          VARCHAR(30) COLLATE PTBR_CI_AI,
    "Nível"       INT,
    "Descrição"   VARCHAR(2000) COLLATE PTBR_CI_AI,
    Valor         NUMERIC(16,2),
    Sit           VARCHAR(1) COLLATE PTBR_CI_AI,
    Ind           VARCHAR(1) COLLATE PTBR_CI_AI,
    IND_GRP       VARCHAR(1) COLLATE PTBR_CI_AI,
    IND_COD_AGL   VARCHAR(1) COLLATE PTBR_CI_AI,
    PAI           VARCHAR(30) COLLATE PTBR_CI_AI,
    ValorAnterior NUMERIC(16,2),
    IndAnterior   VARCHAR(1) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.TempRegJ150_Rodada ON TempRegJ150 (Rodada, Nome, Data);
)sql";

// The CPRB apuração of a branch and period: its items by activity code and rate, the
// adjustments of the contribution and the processes that suspend part of it; and the DACON lines
// the products point to.
const char *const kApuracaoCPRB = R"sql(
CREATE TABLE IF NOT EXISTS {s}.ApuracaoContribuicaoReceitaBruta (
    id              INT NOT NULL PRIMARY KEY,
    Filial          VARCHAR(3) COLLATE PTBR_CI_AI,
    DataIni         DATETIME,
    DataFim         DATETIME,
    VL_REC_TOT_EST  NUMERIC(15,2),
    VLRSUSPCPRB     NUMERIC(15,2),
    INFO_COMPL      VARCHAR(500) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.ApuracaoContribuicaoReceitaBrutaIt (
    id                 INTEGER PRIMARY KEY AUTOINCREMENT,
    idApuracao         INT NOT NULL,
    COD_ATIV_ECON      VARCHAR(9) COLLATE PTBR_CI_AI,
    VL_REC_ATIV_ESTAB  NUMERIC(15,2),
    VL_EXC             NUMERIC(15,2),
    VL_BC_CONT         NUMERIC(15,2),
    ALIQ_CONT          NUMERIC(15,4),
    VL_CONT_APU        NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.ApuracaoContribuicaoReceitaBrutaIt_idApuracao ON ApuracaoContribuicaoReceitaBrutaIt (idApuracao);
CREATE TABLE IF NOT EXISTS {s}.ApuracaoContribuicaoReceitaBrutaAjustes (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    idApuracao  INT NOT NULL,
    TPAJUSTE    INT,
    CODAJUSTE   VARCHAR(2) COLLATE PTBR_CI_AI,
    DESCAJUSTE  VARCHAR(20) COLLATE PTBR_CI_AI,
    VLRAJUSTE   NUMERIC(15,2),
    DTAJUSTE    VARCHAR(6) COLLATE PTBR_CI_AI
);
CREATE INDEX IF NOT EXISTS {s}.ApuracaoContribuicaoReceitaBrutaAjustes_idApuracao ON ApuracaoContribuicaoReceitaBrutaAjustes (idApuracao);
CREATE TABLE IF NOT EXISTS {s}.ApuracaoContribuicaoReceitaBrutaProc (
    id           INTEGER PRIMARY KEY AUTOINCREMENT,
    idApuracao   INT NOT NULL,
    NUM_PROC     VARCHAR(20) COLLATE PTBR_CI_AI,
    IND_PROC     VARCHAR(1) COLLATE PTBR_CI_AI,
    CODSUSP      VARCHAR(14) COLLATE PTBR_CI_AI,
    VLRCPRBSUSP  NUMERIC(15,2)
);
CREATE INDEX IF NOT EXISTS {s}.ApuracaoContribuicaoReceitaBrutaProc_idApuracao ON ApuracaoContribuicaoReceitaBrutaProc (idApuracao);
CREATE TABLE IF NOT EXISTS {s}.DACON (
    "Número"     INT NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(100) COLLATE PTBR_CI_AI
);
)sql";

// The service list's codes as the TAF file writes them, by the code the products name.
const char *const kListaDeServicosTaf = R"sql(
CREATE TABLE IF NOT EXISTS {s}.COD_SER (
    COD_SER    VARCHAR(5)   COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    CODIGO     VARCHAR(5)   COLLATE PTBR_CI_AI,
    DESCRICAO  VARCHAR(250) COLLATE PTBR_CI_AI
);
)sql";

const char *const kReinf = R"sql(
CREATE TABLE IF NOT EXISTS {s}."Reinf_Apurações" (
    Interno       INT NOT NULL PRIMARY KEY,
    perApur       DATETIME NOT NULL,
    FILIAL        VARCHAR(3) COLLATE PTBR_CI_AI NOT NULL,
    tpAmb         VARCHAR(1) COLLATE PTBR_CI_AI,
    Status        VARCHAR(1) COLLATE PTBR_CI_AI,
    Status_R4000  VARCHAR(1) COLLATE PTBR_CI_AI,
    R2010_status      VARCHAR(1) COLLATE PTBR_CI_AI,
    R2010_mensagem    TEXT COLLATE PTBR_CI_AI,
    R2010_nrRecibo    VARCHAR(52) COLLATE PTBR_CI_AI,
    R2010_id          VARCHAR(36) COLLATE PTBR_CI_AI,
    R2020_status      VARCHAR(1) COLLATE PTBR_CI_AI,
    R2020_mensagem    TEXT COLLATE PTBR_CI_AI,
    R2020_nrRecibo    VARCHAR(52) COLLATE PTBR_CI_AI,
    R2020_id          VARCHAR(36) COLLATE PTBR_CI_AI,
    R2098_status      VARCHAR(1) COLLATE PTBR_CI_AI,
    R2098_mensagem    TEXT COLLATE PTBR_CI_AI,
    R2098_nrRecibo    VARCHAR(52) COLLATE PTBR_CI_AI,
    R2098_id          VARCHAR(36) COLLATE PTBR_CI_AI,
    R2099_status      VARCHAR(1) COLLATE PTBR_CI_AI,
    R2099_mensagem    TEXT COLLATE PTBR_CI_AI,
    R2099_nrRecibo    VARCHAR(52) COLLATE PTBR_CI_AI,
    R2099_id          VARCHAR(36) COLLATE PTBR_CI_AI,
    R4010_status      VARCHAR(1) COLLATE PTBR_CI_AI,
    R4010_mensagem    TEXT COLLATE PTBR_CI_AI,
    R4010_nrRecibo    VARCHAR(52) COLLATE PTBR_CI_AI,
    R4010_id          VARCHAR(36) COLLATE PTBR_CI_AI,
    R4020_status      VARCHAR(1) COLLATE PTBR_CI_AI,
    R4020_mensagem    TEXT COLLATE PTBR_CI_AI,
    R4020_nrRecibo    VARCHAR(52) COLLATE PTBR_CI_AI,
    R4020_id          VARCHAR(36) COLLATE PTBR_CI_AI,
    R4099Fecha_status      VARCHAR(1) COLLATE PTBR_CI_AI,
    R4099Fecha_mensagem    TEXT COLLATE PTBR_CI_AI,
    R4099Fecha_nrRecibo    VARCHAR(52) COLLATE PTBR_CI_AI,
    R4099Fecha_id          VARCHAR(36) COLLATE PTBR_CI_AI,
    R4099Reabre_status      VARCHAR(1) COLLATE PTBR_CI_AI,
    R4099Reabre_mensagem    TEXT COLLATE PTBR_CI_AI,
    R4099Reabre_nrRecibo    VARCHAR(52) COLLATE PTBR_CI_AI,
    R4099Reabre_id          VARCHAR(36) COLLATE PTBR_CI_AI,
    "R2099_responsável"       INT,
    "R4099Fecha_responsável"  INT,
    IdUltimoEnvio             VARCHAR(36) COLLATE PTBR_CI_AI,
    EventoDoUltimoEnvio       VARCHAR(20) COLLATE PTBR_CI_AI
);
CREATE UNIQUE INDEX IF NOT EXISTS {s}."Reinf_Apurações_FILIAL_perApur" ON "Reinf_Apurações" (FILIAL, perApur);
CREATE TABLE IF NOT EXISTS {s}.cod_ser_reinf (
    "CÓDIGO"     VARCHAR(9) COLLATE PTBR_CI_AI NOT NULL PRIMARY KEY,
    "Descrição"  VARCHAR(250) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.Reinf_R1000 (
    Interno               INTEGER PRIMARY KEY AUTOINCREMENT,
    "iniValid_Inclusão"   DATETIME,
    "fimValid_Inclusão"   DATETIME,
    "iniValid_Alteração"  DATETIME,
    "fimValid_Alteração"  DATETIME,
    "iniValid_Exclusão"   DATETIME,
    "fimValid_Exclusão"   DATETIME,
    indSitPJ              VARCHAR(1) COLLATE PTBR_CI_AI,
    contato               INT,
    softHouse             INT,
    dataEnvio             DATETIME,
    nrRecibo              VARCHAR(52) COLLATE PTBR_CI_AI,
    id                    VARCHAR(36) COLLATE PTBR_CI_AI,
    status                VARCHAR(1) COLLATE PTBR_CI_AI,
    mensagem              TEXT COLLATE PTBR_CI_AI,
    tpAmb                 VARCHAR(1) COLLATE PTBR_CI_AI,
    procEmi               VARCHAR(1) COLLATE PTBR_CI_AI,
    verProc               VARCHAR(20) COLLATE PTBR_CI_AI,
    tpInsc                VARCHAR(1) COLLATE PTBR_CI_AI,
    nrInsc                VARCHAR(14) COLLATE PTBR_CI_AI,
    classTrib             VARCHAR(2) COLLATE PTBR_CI_AI,
    indEscrituracao       VARCHAR(1) COLLATE PTBR_CI_AI,
    indDesoneracao        VARCHAR(1) COLLATE PTBR_CI_AI,
    indAcordoIsenMulta    VARCHAR(1) COLLATE PTBR_CI_AI
);
CREATE TABLE IF NOT EXISTS {s}.Reinf_R2010 (
    Interno     INT NOT NULL,
    perApur     DATETIME,
    cnpjPrestador VARCHAR(14) COLLATE PTBR_CI_AI NOT NULL,
    nrRecibo    VARCHAR(52) COLLATE PTBR_CI_AI,
    id          VARCHAR(36) COLLATE PTBR_CI_AI,
    status      VARCHAR(1) COLLATE PTBR_CI_AI,
    mensagem    TEXT COLLATE PTBR_CI_AI,
    PRIMARY KEY (Interno, cnpjPrestador)
);
CREATE TABLE IF NOT EXISTS {s}.Reinf_R2020 (
    Interno     INT NOT NULL,
    perApur     DATETIME,
    nrInscTomador VARCHAR(14) COLLATE PTBR_CI_AI NOT NULL,
    nrRecibo    VARCHAR(52) COLLATE PTBR_CI_AI,
    id          VARCHAR(36) COLLATE PTBR_CI_AI,
    status      VARCHAR(1) COLLATE PTBR_CI_AI,
    mensagem    TEXT COLLATE PTBR_CI_AI,
    PRIMARY KEY (Interno, nrInscTomador)
);
CREATE TABLE IF NOT EXISTS {s}.Reinf_R4020 (
    Interno     INT NOT NULL,
    perApur     DATETIME,
    cnpjBeneficiario VARCHAR(14) COLLATE PTBR_CI_AI NOT NULL,
    nrRecibo    VARCHAR(52) COLLATE PTBR_CI_AI,
    id          VARCHAR(36) COLLATE PTBR_CI_AI,
    status      VARCHAR(1) COLLATE PTBR_CI_AI,
    mensagem    TEXT COLLATE PTBR_CI_AI,
    PRIMARY KEY (Interno, cnpjBeneficiario)
);
)sql";

// The items' CBS and IBS columns hold six places, as their values per unit are computed: two
// places on the server kept less than SQLite kept, so one document had two sets of amounts.
// SQLite keeps a value whole whatever the declared scale, so an old file needs no change.
static const char *ColunasIBSCBSDosItensPostgres()
{
    static const std::string texto = [] {
        std::string t;
        for (const char *tabela : {"DOCPAGIT", "DOCRECIT"})
            for (const char *coluna : {"AliquotaCBS", "ReduçãoAliquotaCBS", "ValorCBS", "AlíquotaIBS_UF", "ReduçãoAliquotaIBS_UF",
                                       "ValorIBS_UF", "AlíquotaIBS_Municipio", "ReduçãoAliquotaIBS_Municipio", "ValorIBS_Municipio",
                                       "vBCIBSCBS", "pDifCBS", "vDifCBS", "pDifIBS_Municipio", "vDifIBS_Municipio", "pDifIBS_UF",
                                       "vDifIBS_UF"}) {
                const std::string tab = std::string("{s}.\"") + tabela + "\"", col = std::string("\"") + coluna + "\"";
                t += "ALTER TABLE " + tab + " ALTER COLUMN " + col + " TYPE NUMERIC(15,6);\nCOMMENT ON COLUMN " + tab + "." + col +
                     " IS 'NUMERIC(15,6)';\n";
            }
        return t;
    }();
    return texto.c_str();
}

// The stored XML becomes the file's bytes (`Imagem`) and its date `Data`: a file of any
// encoding, UTF-16 too, comes back as it was read. The text held until now is UTF-8, save the
// files kept one character a byte (see below).
const char *const kImagemDoDocXML = R"sql(
UPDATE {s}.DocXML SET Imagem = CAST(XML AS BLOB) WHERE XML IS NOT NULL;
UPDATE {s}.DocXML SET Data = "Importação";
)sql";
const char *const kImagemDoDocXMLPostgres = R"sql(
UPDATE {s}."DocXML" SET "Imagem" = convert_to("XML", 'UTF8') WHERE "XML" IS NOT NULL;
UPDATE {s}."DocXML" SET "Data" = "Importação";
)sql";
const char *const kSemXMLDoDocXML = R"sql(
ALTER TABLE {s}.DocXML DROP COLUMN XML;
ALTER TABLE {s}.DocXML DROP COLUMN "Importação";
)sql";
const char *const kSemXMLDoDocXMLPostgres = R"sql(
ALTER TABLE {s}."DocXML" DROP COLUMN "XML";
ALTER TABLE {s}."DocXML" DROP COLUMN "Importação";
)sql";

// A file whose declaration named ISO-8859-1 or windows-1252 was kept as text one character a
// byte: its bytes are those characters, not their UTF-8. The declaration is read as the writer
// of that text read it, in the first 200 characters.
void BytesDosXMLDeUmByte(AlvoDoEsquema &alvo, const QString &schema)
{
    static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*\\bencoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const QStringList deUmByte{QStringLiteral("ISO-8859-1"), QStringLiteral("LATIN1"), QStringLiteral("ISO8859-1"),
                               QStringLiteral("WINDOWS-1252"), QStringLiteral("CP1252")};
    const QString tabela = schema + QStringLiteral(".\"DocXML\"");
    // the texts are compared here, not by the engine: the column's collation takes no LIKE on
    // the server
    for (const QStringList &inicio : alvo.linhas(QStringLiteral("SELECT \"ID_DocXML\", substr(\"XML\", 1, 200) FROM %1 "
                                                                 "WHERE \"XML\" IS NOT NULL").arg(tabela))) {
        const QRegularExpressionMatch m = declaracao.match(inicio.value(1));
        if (!m.hasMatch() || !deUmByte.contains(m.captured(1).toUpper()))
            continue;
        const qint64 id = inicio.value(0).toLongLong();
        const auto texto = alvo.linhas(QStringLiteral("SELECT \"XML\" FROM %1 WHERE \"ID_DocXML\" = %2").arg(tabela).arg(id));
        if (texto.empty())
            continue;
        const QString hex = QString::fromLatin1(texto.front().value(0).toLatin1().toHex());
        alvo.executar(alvo.postgres()
                          ? QStringLiteral("UPDATE %1 SET \"Imagem\" = decode('%2', 'hex') WHERE \"ID_DocXML\" = %3").arg(tabela, hex).arg(id)
                          : QStringLiteral("UPDATE %1 SET \"Imagem\" = X'%2' WHERE \"ID_DocXML\" = %3").arg(tabela, hex).arg(id));
    }
}

// A journal line carries the branch it is posted on; the lines written before take their entry's.
// The period's guard and, on the server, the side's check step aside for this statement (a line
// of a closed period, or an old one of another side, still gets its branch) and come back after.
const char *const kFilialDasLinhasContabeis = R"sql(
DROP TRIGGER IF EXISTS {s}.LCBA2_PeriodoAlteracao;
UPDATE {s}.LCBA2 SET Filial = (SELECT h.Filial FROM {s}.LCBA2Hdr h WHERE h.NUMLCT = LCBA2.A02_NUMLCT) WHERE Filial IS NULL;
)sql";
const char *const kFilialDasLinhasContabeisPostgres = R"sql(
DROP TRIGGER IF EXISTS "LCBA2_Periodo" ON {s}."LCBA2";
ALTER TABLE {s}."LCBA2" DROP CONSTRAINT IF EXISTS "LCBA2_A02_D_C";
UPDATE {s}."LCBA2" l SET "Filial" = h."Filial" FROM {s}."LCBA2Hdr" h WHERE h."NUMLCT" = l."A02_NUMLCT" AND l."Filial" IS NULL;
)sql";

const std::vector<Revisao> &RevisoesEmpresa()
{
    static const std::vector<Revisao> revisoes = {
        // 1: what the start-up, the login and the operator check read.
        {{kParametros}, {kOperadores}},
        // 2: the logs, and the requisition columns the operator editor also adds on the fly.
        {{kRegistros},
         {nullptr, "OPERADOR", "PodeAutorizarRequisicoes", "VARCHAR(1) COLLATE PTBR_CI_AI NULL"},
         {nullptr, "OPERADOR", "SenhaAutorizarRequisicoes", "VARCHAR(100) COLLATE PTBR_CI_AI NULL"}},
        // 3: the numbering counters.
        {{kNumeracao}},
        // 4: saved lookup views and document images.
        {{kViews}, {kDocImagem}},
        // 5: authoriser password hashes, the authorisation log, and the flag that makes a new
        // login change its first password.
        {{kAutorizacoes}, {nullptr, "OPERADOR", "TrocarSenha", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"}},
        // 6: the background picture and the company flags the main window and the reports read.
        {{kParimg},
         {nullptr, "PEMPRESA", "ConfirmarFechamentoSistema", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "ManutençãoIntegrada", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S'"},
         {nullptr, "PEMPRESA", "UsarAdiantamento", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "UsarCategoriaPorItem", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "UsarPrevisão", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "ModeloPorUsuário", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"}},
        // 7: the report models.
        {{kRelatorio}},
        // 8: the users' routines, with the login that last saved each source.
        {{kPrgAgr}, {nullptr, "PrgAgr", "UsuarioFonte", "VARCHAR(128) COLLATE PTBR_CI_AI"}},
        // 9: the company's CNPJ, digits only, that report titles show masked.
        {{nullptr, "PEMPRESA", "CGC", "VARCHAR(14) COLLATE PTBR_CI_AI"}},
        // 10: the users' own SQL reports.
        {{kRelger}},
        // 11: the customisation's tables and the characteristics of product items.
        {{kAgregacao}, {kCaracteristicas}},
        // 12: the last run of each scheduled routine.
        {{kPrgAgrExecucao}},
        // 13: the company's identification, its operations log switch and the remaining masks.
        {{nullptr, "PEMPRESA", "USARREGMOV", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "INSCRICAO", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "ENDERECO", "VARCHAR(60) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CIDADE", "VARCHAR(40) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "ESTADO", "CHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CEP", "VARCHAR(8) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "MASCFONE", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "MASCCODREF", "VARCHAR(30) COLLATE PTBR_CI_AI"}},
        // 14: the parameters the options window sets for every module: the company's, the
        // financial ones with the report models of the fiscal files and printouts, the fleet's,
        // the withholding histories, the trips' and the sales areas'.
        {
         {nullptr, "PEMPRESA", "EMAIL", "VARCHAR(100) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "MASCSERV", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "MASCGRUPOEQ", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CtbDescDup", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CatCustoDescDup", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CatEstornoDesconto", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "LANCARBCO", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "Taxa", "NUMERIC(15,4)"},
         {nullptr, "PEMPRESA", "Indice", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "UsarAutorizacaoPgto", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "RoleSemPermissaoAutorizar", "VARCHAR(128) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "UsarSaldoPorCentroCusto", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "DataFechamentoBanco", "DATETIME"},
         {nullptr, "PEMPRESA", "UsarTransfEntreCentroCusto", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "PrazoMinimoVencimentos", "INT"},
         {nullptr, "PEMPRESA", "ExigirFormaDePagamentoZRB", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "ObrigaInformarVinculoComImagem", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "DataIniLctoContabil", "DATETIME"},
         {nullptr, "PEMPRESA", "DataFinLctoContabil", "DATETIME"},
         {nullptr, "PEMPRESA", "DataSaldoContabil", "DATETIME"},
         {nullptr, "PEMPRESA", "PermitirLctoContabil", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S'"},
         {nullptr, "PEMPRESA", "UsarCadastroNaCtb", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "UsarCentroDeCustoNaCtb", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "UsarFilialNaCtb", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "LctoContabilEmEdicao", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CtbIntegradaFin", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "CtbDescontosPG", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CtbAcrescimosPG", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CtbOutrosPG", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CtbDescontosRC", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CtbAcrescimosRC", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CtbOutrosRC", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "UsarSCPNaCtb", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "DataSaldoAtivo", "DATETIME"},
         {nullptr, "PEMPRESA", "IndiceCorrecaoAtivo", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CTAGANHO", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CTAPERDA", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CTAPERRV", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CTAPERIC", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CTAPERIR", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CTAPLREA", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "MêsContabilizaçãoAtivo", "DATETIME"},
         {nullptr, "PEMPRESA", "DadosFiscaisEmCompra", "VARCHAR(40) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "DadosFiscaisEmCompraVenda", "VARCHAR(40) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "PermiteDigitarNumeroEmNFe", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S'"},
         {nullptr, "PEMPRESA", "ObservacaoPadrao", "INT"},
         {nullptr, "PEMPRESA", "CatISS", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "DocISS", "CHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "ForISS", "INT"},
         {nullptr, "PEMPRESA", "CatISSVenda", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "ISSaRecolher", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CatINSS", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "DocINSS", "CHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "ForINSS", "INT"},
         {nullptr, "PEMPRESA", "SegSocialPorcBase", "NUMERIC(15,4)"},
         {nullptr, "PEMPRESA", "SegSocialPorcentual", "NUMERIC(15,4)"},
         {nullptr, "PEMPRESA", "SegSocialValorMinimo", "NUMERIC(15,2)"},
         {nullptr, "PEMPRESA", "PercINSS", "NUMERIC(15,4)"},
         {nullptr, "PEMPRESA", "CatIRRF", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "CatIRRFVenda", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "DocIRRF", "CHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "ForIRRF", "INT"},
         {nullptr, "PEMPRESA", "ObrigaOSEmContratacoes", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "UsarCamposExtrasConTrp", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "ExpValorConTrp", "VARCHAR(250) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "DataFechamentoEstoque", "DATETIME"},
         {nullptr, "PEMPRESA", "UsarCamposExtrasVenda", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "RestEdEdicaoDocSaidaSRemessa", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "PedirBemConsumidor", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "BaseFiscal", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "DataCustoMedio", "DATETIME"},
         {nullptr, "PEMPRESA", "UsarCustoMedio", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "ConsDirCoddoc", "CHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "ConsDirOperacao", "CHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "ConsDirValor", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "ConsDirHistórico", "VARCHAR(60) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "ImprimirVendaAposInclusao", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "RequisicaoSaidaConsumo", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "ObrigaInformarClassificacaoSaidas", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "ExigirPedidoDeCompra", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "SetorMapaCotação", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "UsarCamposExtrasRequisição", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "UsarCamposExtrasProduto", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "AjustarTodosVencimentosNaColeta", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "UsarAutorizacaoCompra", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "UsarTabelaDePrecoDeCompra", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "UsarAutorizacaoPedidoDeCompra", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "OrçamentoCusto", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "UsarCamposExtrasPedVenda", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "ResEdEdicaoPedVenda", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "ObrigarInformarVendedorPedido", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEMPRESA", "ServicoPadraoCorretivas", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "ProdutoPadraoLubrificacao", "INT"},
         {nullptr, "PEMPRESA", "ProdutoPadraoPneus", "INT"},
         {nullptr, "PEMPRESA", "CompartimentoPadrao", "INT"},
         {nullptr, "PARFN", "PermiteCNPJCPFDuplicado", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "CatOutrosDescDup", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatTaxaFinanceiraDescDup", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "ALTDATLAN", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarCCVincCat", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "ChequeEmitido", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarValorPrevisão", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "CalcularPIS", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "AutorizadorDespesas", "INT"},
         {nullptr, "PARFN", "UsarFormaDeQuitação", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "NãoPermitirEstornoQuitaçãoNaEd", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "DiaLimiteDaCompetência", "INT"},
         {nullptr, "PARFN", "UsarFaturamentoTerceirizado", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "CatQuiDescontoRC", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatQuiDescontoPG", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatQuiAcrescimoRC", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatQuiAcrescimoPG", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatQuiOutrosPG", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatQuiOutrosRC", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "NumeraçãoDerivada", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT '1'"},
         {nullptr, "PARFN", "UsarDataDeCompetência", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "RateioObrigatorio", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "GerenciarClientesEmAtraso", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "DiasMaiorAtraso", "INT"},
         {nullptr, "PARFN", "NumeroDocsAtraso", "INT"},
         {nullptr, "PARFN", "NaoInicializaDataemi", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "PercentualMximoaDeAcrescimos", "NUMERIC(15,4)"},
         {nullptr, "PARFN", "LimTolMaximoDeAcrescimos", "NUMERIC(15,2)"},
         {nullptr, "PARFN", "ValorMaximoDeAcrescimos", "NUMERIC(15,2)"},
         {nullptr, "PARFN", "UsarLimiteMaximoDeAcrescimos", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarParcelaRenegociadaDescontoContratual", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "ContabilizarCMV", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "DataContabilProvEntrada", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "ContabilDespesaSaidaConsumo", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "ContabilizarPorCompetência", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "NãoContabilizarSimplesRemessa", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "DatFecContabil", "DATETIME"},
         {nullptr, "PARFN", "ContabilizarPISCOFINS", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "ContabilizarRetençãoFornecedor", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "CodctaPadraoClienteAdiantamento", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CodctaPadraoFornecedoresAdiantamento", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CodctaPadraoCliente", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CodctaPadraoFornecedor", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "ContabilizarAquisiçãoNoAtivo", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "ContabilizarAdiçãoNoAtivo", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "CatICMSSTCT", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "ForICMSSTCT", "INT"},
         {nullptr, "PARFN", "DocICMSSTCT", "CHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "ClassificaçãoDocSóFiscal", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarServicoeMercadoria", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SubstitutoTributario", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarCFOPPorItem", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "ProdutoConsumo", "INT"},
         {nullptr, "PARFN", "IPINasEntradas", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CalcularICMSPorEstados", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "CatDIFAL", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "DocDIFAL", "CHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "RetemISS", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "CatINSSVenda", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "INSSMáximoRPA", "NUMERIC(15,2)"},
         {nullptr, "PARFN", "AlíquotaINSSAutônomoRPA", "NUMERIC(15,4)"},
         {nullptr, "PARFN", "CatINSSEmpresaRPA", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatINSSAutonomoRPA", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "AlíquotaRetencaoCSLL", "NUMERIC(15,4)"},
         {nullptr, "PARFN", "AlíquotaRetencaoCOFINS", "NUMERIC(15,4)"},
         {nullptr, "PARFN", "AlíquotaRetencaoPIS", "NUMERIC(15,4)"},
         {nullptr, "PARFN", "CatRetencaoCSLLVenda", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "RetemPISVenda", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "CatRetencaoCOFINSVenda", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatRetencaoPISVenda", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "RetemCSLLVenda", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "RetemCOFINSVenda", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "CatRetencaoCSLLContratacao", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "RetentorTributosContratacao", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "CatRetencaoCOFINSContratacao", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatRetencaoPISContratacao", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatRetencaoTributosContratacao", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "InformarCFOPNaContratacao", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "LimiteMínimoRecolhimentoTF", "NUMERIC(15,2)"},
         {nullptr, "PARFN", "TratarTributosFederais", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "AbaterAdiantamentoTF", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "CatINSSTerc", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatINSSEmpresaRPATerc", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatINSSAutonomoRPATerc", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatIRRFTerc", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatISSTerc", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatRetTributosContratacaoTerc", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatRetPISContratacaoTerc", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatRetCOFINSContratacaoTerc", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatRetCSLLContratacaoTerc", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatSestSenatRPATerc", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatSestSenatRPA", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "DocSestSenat", "CHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "ForSestSenatRPA", "INT"},
         {nullptr, "PARFN", "RedBaseSestSenatRPA", "NUMERIC(15,4)"},
         {nullptr, "PARFN", "AliquotaSestSenatRPA", "NUMERIC(15,4)"},
         {nullptr, "PARFN", "RetemSestSenatRPA", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarCategoriaTerceiros", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarCategorizaçãoDespesasCS", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarBemContrataçãoServiços", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SuprimirHistórico", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SuprimirSITPGTO", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SuprimirPISCOFINS", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SuprimirGuiaClassificação", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SuprimirGuiaQuitação", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SuprimirGuiaFiscalRC", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SuprimirNUMREF", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SuprimirComplemento", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SuprimirObservações", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SuprimirGuiaTransporteEntrada", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SuprimirGuiaTransporteRC", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SuprimirGuiaTransportePG", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarSimplificaçãoOperacional", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "SeguroCTNFVinculadas", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "ImprimirRPAComCTVinculado", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarEspecificacaoProduto", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarComposiçãoProduto", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "DataÚltimaAtuAutCustoMédio", "DATETIME"},
         {nullptr, "PARFN", "CalcularICMSSTEntradasCM", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "MáximoItensVendaProdutos", "INT"},
         {nullptr, "PARFN", "DevoluçãoComFinanceiro", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "ImprimirTrfAposInclusao", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CodDocNaEntrada", "CHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CFOPEntradaProprioEstado", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "BcoPrevistoParaQuitacao", "INT"},
         {nullptr, "PARFN", "CFOPEntradaOutroEstado", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CFOPTransferencia", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "DocNaTransferenciaAutomatica", "CHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "OprNaTransferenciaAutomatica", "CHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CFOPTransferenciaDestino", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "GravarNumeracaoNFPorEstacao", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarLocalPorItem", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "NumeroNotaFiscal", "INT"},
         {nullptr, "PARFN", "RenegociarPagamentosNaDevoluca", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarEmbalagem", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "GerarDPMP", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "MovimentacoesAutomaticas", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "EstoqueGenéricoNaContratação", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "PercTolConfrontoPedEnt", "NUMERIC(15,4)"},
         {nullptr, "PARFN", "LimTolConfrontoPedEnt", "NUMERIC(15,2)"},
         {nullptr, "PARFN", "ValTolConfrontoPedEnt", "NUMERIC(15,2)"},
         {nullptr, "PARFN", "UsarConfrontoPedEnt", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarPrevisãoPedido", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "TolerânciaSaldoInsumoObra", "NUMERIC(15,4)"},
         {nullptr, "PARFN", "TolerânciaValorOrçadoObra", "NUMERIC(15,4)"},
         {nullptr, "PARFN", "GerarClassificaçãoGerarPedido", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "MostrarApenasProdutosDeVenda", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarCamposExtrasOrçamento", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarFretePorItem", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "ImprimirPedVendaAposInclusao", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "PorcAbatCredito", "NUMERIC(15,4)"},
         {nullptr, "PARFN", "ValMinCredito", "NUMERIC(15,2)"},
         {nullptr, "PARFN", "LimiteParaInativo", "INT"},
         {nullptr, "PARFN", "ImprimirFicProdAposInclusaoPed", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "SitPedVendaFaturamento", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "AjustarVencimentoOperação", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "DiasTolRetCli", "INT"},
         {nullptr, "PARFN", "PercDescontoMáximoVenda", "NUMERIC(15,4)"},
         {nullptr, "PARFN", "CatAluguelMínimo", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatEncargoComum", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatAluguelPercentual", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatFPPMapa1", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatFPPMapa2", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "CatCondiçãoEspecial", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "ModeloDirf", "IMAGE"},
         {nullptr, "PARFN", "ModeloArquivoDPMP", "IMAGE"},
         {nullptr, "PARFN", "ModeloBHISSDigital", "IMAGE"},
         {nullptr, "PARFN", "ModeloDanfeConferencia", "IMAGE"},
         {nullptr, "PARFN", "ModeloDanfeNfseConferencia", "IMAGE"},
         {nullptr, "PARFN", "ModeloDanfeNfseCancelado", "IMAGE"},
         {nullptr, "PARFN", "ModeloDamdfeConferencia", "IMAGE"},
         {nullptr, "PARFN", "ModeloDanfeNFCeConferencia", "IMAGE"},
         {nullptr, "PARFROTA", "DESABGETS", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFROTA", "GerIntBasePrevisto", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFROTA", "SempreBuscarMarcacao", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFROTA", "ModoTratamentoItensPendentesOS", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT '1'"},
         {nullptr, "PARFROTA", "ServicoPrincipalPreventivas", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFROTA", "InformarHorimetroRealizacao", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFROTA", "ServRecapagem", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFROTA", "ServConserto", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PARHIS", "COFINSVenda", kHistoricoCOFINSVenda},
         {nullptr, "PARHIS", "PISVenda", kHistoricoPISVenda},
         {kParts},
         {kParampi}},
        // 15: the financial flags move to PARFN, and the CSLL withholding's flag becomes its history.
        {{nullptr, "PARFN", "ModeloPorUsuário", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarAdiantamento", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarCategoriaPorItem", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PARFN", "UsarPrevisão", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {kFlagsParaParfn},
         {kHistoricoCSLLVenda}},
        // 16: cost centres, partnerships and fiscal observations, which most master data names.
        {{kCentrosDeCusto}, {kSCP}, {kObservacoes}},
        // 17: places and delivery regions.
        {{kLocais}, {kRegioes}},
        // 18: financial categories and their cost-centre apportionment.
        {{kCategorias}},
        // 19: the training module's code tables, classes, their students and scholarships.
        {{kTabelasDeTreinamento}, {kTurmas}},
        // 20: the branches with their numbering per series, and the company's default model of the
        // branches' fiscal file.
        {{kFiliais}, {nullptr, "PARFN", "ModeloArquivoFiscalInt", "IMAGE"}},
        // 21: the roles of a registration with their contacts, product groups and student details.
        {{kPapeisDoCadastro}, {kContatosEGrupos}, {kDetalhesDoAluno}},
        // 22: sales orders with their items, and the colours of the items.
        {{kPedidosDeVenda}},
        // 23: product groups, sales agreements, sellers' discount tables and commercial operations.
        {{kConsultasDoCliente}},
        // 24: the financial documents with their details, accounting and bank entries, the products
        // they name, the customers' and suppliers' financial position, and the supplier's exemption
        // from the document image.
        {{kDocumentosFinanceiros},
         {kDetalhesDosDocumentos},
         {kLancamentosDosDocumentos},
         {kProdutosDosDocumentos},
         {kPosicaoFinanceira},
         {nullptr, "FORNEC", "FornecedoresSemDocumento", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"}},
        // 25: the model of the municipal service-tax return of a contracted service.
        {{nullptr, "DOCPAG", "ModeloDES30", "VARCHAR(2) COLLATE PTBR_CI_AI"}},
        // 26: what the checks of payment, purchase links and fiscal totals read: the purchase orders.
        {{kPedidosDeCompra}},
        // 27: what the checks of settlement, classification, accounting and purchases read: the chart
        // of accounts.
        {{kPlanoDeContas}},
        // 28: what the final checks read: whether a customer is an ICMS taxpayer.
        {{nullptr, "CLIENTE", "ContribuinteICMS", "CHAR(1) COLLATE PTBR_CI_AI"}},
        // 29: what the save of a document writes.
        {},
        // 30: the bank accounts, which the menu's account browse and listing show.
        {{kContasCorrentes}},
        // 31: what the tax routines read: the products' rates, CSTs and effective rates, the
        // groups' tax burden, whether a supplier is an ICMS taxpayer, and the tables of the
        // monthly IRRF, municipal ISS, CBS/IBS classes, operation indicators and the two rule
        // tables of the products' ICMS data and CST exceptions.
        {{nullptr, "REF", "ICMS", "NUMERIC(15,4)"},
         {nullptr, "REF", "ICMS2", "NUMERIC(15,4)"},
         {nullptr, "REF", "ICMS3", "NUMERIC(15,4)"},
         {nullptr, "REF", "REDICMS", "NUMERIC(15,4)"},
         {nullptr, "REF", "REDICMS2", "NUMERIC(15,4)"},
         {nullptr, "REF", "REDICMS3", "NUMERIC(15,4)"},
         {nullptr, "REF", "ipi", "NUMERIC(15,4)"},
         {nullptr, "REF", "AliquotaSegSocial", "NUMERIC(15,4)"},
         {nullptr, "REF", "PercentualBaseSegSocial", "NUMERIC(15,4)"},
         {nullptr, "REF", "AlíquotaTributos", "NUMERIC(15,4)"},
         {nullptr, "REF", "PIS", "NUMERIC(15,4)"},
         {nullptr, "REF", "COFINS", "NUMERIC(15,4)"},
         {nullptr, "REF", "AlíquotaPISCumulativa", "NUMERIC(15,4)"},
         {nullptr, "REF", "AlíquotaCOFINSCumulativa", "NUMERIC(15,4)"},
         {nullptr, "REF", "CST_IPI", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "CST_PIS", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "CST_COFINS", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "CST_PISEntrada", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "CST_COFINSEntrada", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "NAT_BC_CRED", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "AlíquotaEfetivaICMSOpInterna", "NUMERIC(15,4)"},
         {nullptr, "REF", "AlíquotaEfetivaICMSOpInterestadual", "NUMERIC(15,4)"},
         {nullptr, "TIPREF", "AlíquotaTributosGrupo", "NUMERIC(15,4)"},
         {nullptr, "FORNEC", "ContribuinteICMS", "CHAR(1) COLLATE PTBR_CI_AI"},
         {kTabelasDosTributos}},
        // 32: what the save's follow-up reads and writes: the notes' generation state, budget items
        // and their devolutions, the budget item of a purchase-order item, the payment released
        // by the order, the simplified order an entry closes and the average costs.
        {{kAposGravarDocumento},
         {nullptr, "Pedidoit", "id_Orcam", "INT"},
         {nullptr, "DOCPAG", "PgtoAutorizadoPorPedido", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCPAG", "PedidoSimplificado", "INT"}},
        // 33: the settlement's payment forms and prior values, the instalment a settlement's
        // journal entry belongs to, the receivable a discount document stands for with the
        // discount's financial charge, and the cheques of the bank entries.
        {{kQuitacoes},
         {nullptr, "LCBA2Hdr", "ChaveDocrecvc", "INT"},
         {nullptr, "LCBA2Hdr", "ChaveDocpagvc", "INT"},
         {nullptr, "DOCREC", "NUMDESC", "INT"},
         {nullptr, "DOCPAG", "NUMDESC", "INT"},
         {nullptr, "DOCREC", "Taxa Financeira", "NUMERIC(15,2)"},
         {nullptr, "DOCREC", "CatTaxaFinanceiraDescDup", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {kChequesDoDiario}},
        // 34: what the header of the document editor reads: the service nature of a payable, the
        // fleet's vehicles, equipment and models, the tyres' history, and the company's choices.
        {{kFrotaDoDocumento},
         {nullptr, "DOCPAG", "NatOpeNFSE", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "LocalDaTransferenciaManual", "VARCHAR(3) COLLATE PTBR_CI_AI DEFAULT '001'"},
         {nullptr, "PEMPRESA", "DestinoDaSeparacao", "VARCHAR(3) COLLATE PTBR_CI_AI DEFAULT '5'"}},
        // 35: what the document's book columns write: the shares of the included expenses in the
        // ICMS and IPI columns and the rate difference of an acquisition for use or consumption.
        {{nullptr, "DOCREC", "OutrasICMSDespInc", "NUMERIC(15,2)"},
         {nullptr, "DOCREC", "NaoIncDespInc", "NUMERIC(15,2)"},
         {nullptr, "DOCREC", "SubstribDespInc", "NUMERIC(15,2)"},
         {nullptr, "DOCREC", "DiferençaAlíquotaICMS", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCREC", "AliquotaDifAliq", "NUMERIC(15,4)"},
         {nullptr, "DOCREC", "BaseIPIDespInc", "NUMERIC(15,2)"},
         {nullptr, "DOCREC", "IPIDespIncFiscal", "NUMERIC(15,2)"},
         {nullptr, "DOCREC", "IsentasIPIDespInc", "NUMERIC(15,2)"},
         {nullptr, "DOCREC", "OutrasIPIDespInc", "NUMERIC(15,2)"},
         {nullptr, "DOCPAG", "OutrasICMSDespInc", "NUMERIC(15,2)"},
         {nullptr, "DOCPAG", "NaoIncDespInc", "NUMERIC(15,2)"},
         {nullptr, "DOCPAG", "SubstribDespInc", "NUMERIC(15,2)"},
         {nullptr, "DOCPAG", "AliquotaDifAliq", "NUMERIC(15,4)"},
         {nullptr, "DOCPAG", "BaseIPIDespInc", "NUMERIC(15,2)"},
         {nullptr, "DOCPAG", "IPIDespIncFiscal", "NUMERIC(15,2)"},
         {nullptr, "DOCPAG", "IsentasIPIDespInc", "NUMERIC(15,2)"},
         {nullptr, "DOCPAG", "OutrasIPIDespInc", "NUMERIC(15,2)"}},
        // 36: the category rows of a bank entry carry their own number, date and value, a bank entry
        // knows the transfer it belongs to, and a receivable keeps the federal taxes its customer
        // retained at the settlement.
        {{kCategoriasDoDiario},
         {nullptr, "DIARIO", "TRANSF", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DIARIO", "NUMLANORI", "INT"},
         {nullptr, "DOCREC", "CSLLRetidaNaQuitação", "NUMERIC(15,2)"},
         {nullptr, "DOCREC", "COFINSRetidaNaQuitação", "NUMERIC(15,2)"},
         {nullptr, "DOCREC", "PISRetidoNaQuitação", "NUMERIC(15,2)"}},
        // 37: the instalment rules, settlement and prices of the commercial operations, and the
        // situations payables take in batches with their history.
        {{nullptr, "OPERACAO", "NUMPARCELA", "INT DEFAULT 1"},
         {nullptr, "OPERACAO", "PERCAVISTA", "NUMERIC(15,4)"},
         {nullptr, "OPERACAO", "COMENTRADA", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S'"},
         {nullptr, "OPERACAO", "PARCIGUAIS", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S'"},
         {nullptr, "OPERACAO", "PRIQUIT", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "OPERACAO", "PERIODO", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'M'"},
         {nullptr, "OPERACAO", "DIAUTILVEN", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'P'"},
         {nullptr, "OPERACAO", "DOCGERBS", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "OPERACAO", "DIASACERTO", "VARCHAR(100) COLLATE PTBR_CI_AI"},
         {nullptr, "OPERACAO", "PERCACERTO", "VARCHAR(100) COLLATE PTBR_CI_AI"},
         {nullptr, "OPERACAO", "DOCGER", "VARCHAR(100) COLLATE PTBR_CI_AI"},
         {nullptr, "OPERACAO", "BANCO", "INT"},
         {nullptr, "OPERACAO", "DOCQUIT", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "OPERACAO", "ACRESCIMO", "NUMERIC(15,3)"},
         {nullptr, "OPERACAO", "DESCONTO", "NUMERIC(15,3)"},
         {nullptr, "OPERACAO", "CARACTERISTICA", "INT"},
         {kSituacoesDosDocumentos},
         {nullptr, "DOCPAG", "Situação", "INT"},
         {nullptr, "DOCPAG", "CRD", "INT"},
         {nullptr, "DOCPAGVC", "Situação", "INT"},
         {nullptr, "DOCPAGVC", "CRD", "INT"}},
        // 38: the registers of the works' expense classes and of the ICMS and IPI books' additional
        // data, the categories of each kind of service contracting, and the entry-register number
        // that printed entry invoices receive.
        {{kRegistrosFiscaisEDespesas},
         {nullptr, "CategorizaçãoDespesas", "CategoriaSeguridade", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "CategorizaçãoDespesas", "CategoriaIRRF", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "CategorizaçãoDespesas", "CategoriaISS", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "CategorizaçãoDespesas", "CategoriaTF", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "CategorizaçãoDespesas", "CategoriaCSLL", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "CategorizaçãoDespesas", "CategoriaCOFINS", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "CategorizaçãoDespesas", "CategoriaPIS", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "CategorizaçãoDespesas", "CategoriaINSSEmpresaRPA", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "CategorizaçãoDespesas", "CategoriaINSSAutonomoRPA", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "CategorizaçãoDespesas", "CategoriaSESTSENAT", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCPAG", "RegistroDeEntrada", "VARCHAR(20) COLLATE PTBR_CI_AI"}},
        // 39: the operators' work goes to a role every operator's user is a member of; public holds
        // nothing on the whole database, and only administrators write who may do what.
        {{.direitosDosOperadores = true}},
        // 40: the payment authorisation of each payable and instalment, asked for when the
        // company authorises instalments, the settlement authorisation of an invoice's
        // destinations, and the invoices with their documents and bills.
        {{kFaturas},
         {nullptr, "DOCPAG", "SITAUT", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCPAGVC", "SITAUT", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCPAGOF", "SITAUTQUI", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "PEMPRESA", "UsarAutorizacaoParcelas", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"}},
        // 41: the construction works, with the date of their last readjustment, its period and
        // when the next notice is due.
        {{kObras}, {.sql = kVistaDasObras, .postgres = kVistaDasObrasPostgres}},
        // 42: what the items read: the minimum and resupply of a product in a local, what each
        // compartment model takes, the sale prices; the local and document code of the simple
        // remittance a sale generates.
        {{kEstoqueDosLocais},
         {nullptr, "PEMPRESA", "LocalDaSimplesRemessa", "VARCHAR(3) COLLATE PTBR_CI_AI DEFAULT '301'"},
         {nullptr, "PEMPRESA", "DocumentoDaSimplesRemessa", "VARCHAR(3) COLLATE PTBR_CI_AI DEFAULT 'NFe'"}},
        // 43: a budget item's number and colour, which the separation transfer's items carry.
        {{nullptr, "Orçamentoit", "Item", "INT"},
         {nullptr, "Orçamentoit", "COR", "VARCHAR(10) COLLATE PTBR_CI_AI"}},
        // 44: the XML file of a third party's electronic note, kept with the document whose key
        // was read from it, the products whose sale or hire bears the federal retentions, and the
        // reduction of an autonomous worker's IRRF base.
        {{kDocXML},
         {nullptr, "DOCPAG", "ReduçãoBaseIRRFRPA", "NUMERIC(15,4)"},
         {nullptr, "DOCPAG", "ID_DocXML", "INT"},
         {nullptr, "DOCREC", "ID_DocXML", "INT"},
         {nullptr, "REF", "SujeitoRetencaoTFFonte", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"}},
        // 45: the romaneios' documents, and the writer of each accounting entry, so that an undo
        // removes only the entries its own operation wrote.
        {{kRomaneios},
         {nullptr, "LCBA2Hdr", "Origem", "VARCHAR(40) COLLATE PTBR_CI_AI"}},
        // 46: the transport documents an autonomous worker's receipt pays, which it prints.
        {{nullptr, "DOCREC", "NumintRPA", "INT"}},
        // 47: the sales quotes with their follow-up, instalments, sellers, extra fields and credits,
        // the items' prices, taxes and order, the service orders quotes are made from, the colours
        // of each product and the prices by characteristic; the reference point of a customer's
        // delivery address, the quote a receivable's item serves, a product's unit cost, whether an operator may change
        // registrations, and the CRM
        // opportunities quotes open with the contacts log.
        {{kOrcamentos},
         {kCRMDoOrcamento},
         {nullptr, "CLIENTE", "REFENT", "VARCHAR(50) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCRECIT", "NUMORC", "INT"},
         {nullptr, "REF", "VALTABEXT", "NUMERIC(15,4)"},
         {nullptr, "OPERADOR", "PodeAlterarCadastro", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S'"},
         {nullptr, "Orçamentoit", "VALORCUSTO", "MONEY"},
         {nullptr, "Orçamentoit", "IPI", "NUMERIC(15,6)"},
         {nullptr, "Orçamentoit", "ValorST", "NUMERIC(15,6)"},
         {nullptr, "Orçamentoit", "PRAZOENTREGA", "INT"},
         {nullptr, "Orçamentoit", "COMPLEMENTO", "VARCHAR(60) COLLATE PTBR_CI_AI"},
         {nullptr, "Orçamentoit", "NUMESP", "INT"},
         {nullptr, "Orçamentoit", "Observações", "TEXT COLLATE PTBR_CI_AI"},
         {nullptr, "Orçamentoit", "Leiaute", "IMAGE"},
         {nullptr, "Orçamentoit", "ID_ImagemLeiaute", "INT"},
         {nullptr, "Orçamentoit", "CODICMS", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "Orçamentoit", "CSOSN", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "Orçamentoit", "MVA", "NUMERIC(15,4)"},
         {nullptr, "Orçamentoit", "ALIQICMS", "NUMERIC(15,4)"},
         {nullptr, "Orçamentoit", "REDICMS", "NUMERIC(15,4)"},
         {nullptr, "Orçamentoit", "ICMS", "NUMERIC(15,2)"},
         {nullptr, "Orçamentoit", "BaseICMS", "NUMERIC(15,2)"},
         {nullptr, "Orçamentoit", "BaseICMSST", "NUMERIC(15,2)"},
         {nullptr, "Orçamentoit", "AliquotaCargaTributaria", "NUMERIC(15,4)"},
         {nullptr, "Orçamentoit", "Desconto", "NUMERIC(15,4)"},
         {nullptr, "Orçamentoit", "ValorBruto", "NUMERIC(15,6)"},
         {nullptr, "Orçamentoit", "PERCCOM", "NUMERIC(15,4)"},
         {nullptr, "Orçamentoit", "DetalheInstalação", "VARCHAR(500) COLLATE PTBR_CI_AI"},
         {nullptr, "Orçamentoit", "DetalheCompras", "VARCHAR(500) COLLATE PTBR_CI_AI"},
         {nullptr, "Orçamentoit", "ProntaEntrega", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "Orçamentoit", "ProdutoAuxiliar", "INT"},
         {nullptr, "Orçamentoit", "PrecoAntigo", "NUMERIC(15,6)"},
         {nullptr, "Orçamentoit", "DataReajuste", "DATETIME"},
         {nullptr, "Orçamentoit", "Ordem", "NUMERIC(15,4)"},
         {nullptr, "Orçamentoit", "DataAprovacaoDoDesenho", "DATETIME"}},
        // 48: the counter-document an advance's write-off generated on the other side, and the view
        // of every document's rows to settle or settled.
        {{nullptr, "DOCPAG", "Id_PGRCGeradoAdt", "INT"},
         {nullptr, "DOCREC", "Id_PGRCGeradoAdt", "INT"},
         {kDocfinO}},
        // 49: the cash desks with their entries and closings, and the operators who may use the
        // remote desk.
        {{kCaixas},
         {nullptr, "OPERADOR", "Caixa", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"}},
        // 50: the purchase orders with every column of their header and items, their instalments,
        // categories and cost centres, the deliveries of each line, the requisitions, the supply
        // agreements, and the stock, product and maintenance rows purchasing reads.
        {{nullptr, "PEDIDO", "Obra", "INT"},
         {nullptr, "PEDIDO", "BASEVENC", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "PEDIDO", "TOTITENS", "NUMERIC(15,2)"},
         {nullptr, "PEDIDO", "DESCONTO", "NUMERIC(15,2)"},
         {nullptr, "PEDIDO", "FRETE", "NUMERIC(15,2)"},
         {nullptr, "PEDIDO", "OUTROS", "NUMERIC(15,2)"},
         {nullptr, "PEDIDO", "VALOR", "NUMERIC(15,2)"},
         {nullptr, "PEDIDO", "DATAVENC", "DATETIME"},
         {nullptr, "PEDIDO", "SITPGTO", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "PEDIDO", "INDEBASE", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "PEDIDO", "Moeda", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "PEDIDO", "PEDFOR", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEDIDO", "OBS", "VARCHAR(250) COLLATE PTBR_CI_AI"},
         {nullptr, "PEDIDO", "Observação", "TEXT COLLATE PTBR_CI_AI"},
         {nullptr, "PEDIDO", "VENDEDOR", "VARCHAR(40) COLLATE PTBR_CI_AI"},
         {nullptr, "PEDIDO", "PedidoVinculado", "INT"},
         {nullptr, "PEDIDO", "Comprador", "INT"},
         {nullptr, "PEDIDO", "TIPOFRETE", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PEDIDO", "TRANSPORT", "VARCHAR(40) COLLATE PTBR_CI_AI"},
         {nullptr, "PEDIDO", "ObjetoAquisição", "VARCHAR(40) COLLATE PTBR_CI_AI"},
         {nullptr, "PEDIDO", "Impostos", "VARCHAR(40) COLLATE PTBR_CI_AI"},
         {nullptr, "PEDIDO", "TAXA", "NUMERIC(15,4)"},
         {nullptr, "PEDIDO", "SITIMP", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'I'"},
         {nullptr, "PEDIDO", "Data baixa", "DATETIME"},
         {nullptr, "PEDIDO", "NãoParcelar", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEDIDO", "BaixaAutomatica", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEDIDO", "Autorizado", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEDIDO", "Autorizador", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PEDIDO", "NUMMAP", "INT"},
         {nullptr, "PEDIDO", "ID_ImagemDoc", "INT"},
         {nullptr, "PEDIDO", "eSimplificado", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "PEDIDO", "DATAINC", "DATETIME"},
         {nullptr, "PEDIDO", "Dataalt", "DATETIME"},
         {nullptr, "Pedidoit", "DescontoItem", "NUMERIC(15,6)"},
         {nullptr, "Pedidoit", "ENTREGA", "DATETIME"},
         {nullptr, "Pedidoit", "Complemento", "TEXT COLLATE PTBR_CI_AI"},
         {nullptr, "Pedidoit", "COR", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "Pedidoit", "Obra", "INT"},
         {nullptr, "Pedidoit", "NUMMAPIT", "INT"},
         {nullptr, "Pedidoit", "ISS", "NUMERIC(15,6)"},
         {nullptr, "Pedidoit", "IRRF", "NUMERIC(15,6)"},
         {nullptr, "Pedidoit", "DeduçõesISS", "NUMERIC(15,6)"},
         {nullptr, "Pedidoit", "BaseSegSocial", "NUMERIC(15,6)"},
         {nullptr, "Pedidoit", "ValorSegSocial", "NUMERIC(15,6)"},
         {nullptr, "Pedidoit", "EspecificacoesEspeciais", "VARCHAR(250) COLLATE PTBR_CI_AI"},
         {"UPDATE {s}.PEDIDO SET SITPED = 'A' WHERE SITPED IS NULL"},
         {kDetalhesDosPedidosDeCompra},
         {kRequisicoes},
         {kVizinhosDasCompras},
         {nullptr, "Estloc", "ESTMAX", "NUMERIC(15,4)"},
         {nullptr, "REF", "CategoriaDeCusto", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "TIPREF", "CategoriaDeCusto", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "PneuHis", "ID_PEDIDOIT", "INT"}},
        // 51: a bank entry's and a cancelled cheque's account as a number, with the indexes
        // the movement of an account, a transfer and a cheque are read by; the standard
        // file-name expressions of the accounts; the closed bank movement refused by the database;
        // the journal entries of a bank entry, and the history templates of their lines; the
        // collection portfolios of the accounts.
        {{nullptr, "DIARIO", "CodigoDaConta", "INT"},
         {nullptr, "DIACAN", "CodigoDaConta", "INT"},
         {.sql = kContaDoDiarioTroca, .postgres = kContaDoDiarioTrocaPostgres},
         {nullptr, "CONTA", "ExpressaoPagamentoPadrao", kExpressaoPagamentoPadrao},
         {nullptr, "CONTA", "ExpressaoCobrancaPadrao", kExpressaoCobrancaPadrao},
         {kExpressoesDaConta},
         {.sql = kFechamentoDoDiario, .postgres = kFechamentoDoDiarioPostgres},
         {nullptr, "LCBA2Hdr", "ChaveDiario", "INT"},
         {kJournalDoDiario},
         {nullptr, "PARHIS", "CtbHistoricoSaiMB", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PARHIS", "CtbHistoricoEntMB", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {kCarteirasDeCobranca}},
        // 52: the destination and document code of the transfer a kind-7 entry's "Transferir" makes.
        {{nullptr, "PEMPRESA", "DestinoDaTransferenciaManual", "VARCHAR(3) COLLATE PTBR_CI_AI DEFAULT '301'"},
         {nullptr, "PEMPRESA", "DocumentoDaTransferenciaManual", "VARCHAR(3) COLLATE PTBR_CI_AI DEFAULT 'Tra'"}},
        // 53: the standard histories.
        {{kHistoricosPadrao}},
        // 54: the products' commission tables and the sellers' discount bands.
        {{kComissoesDeVenda}, {nullptr, "REF", "TABCOMIS", "VARCHAR(10) COLLATE PTBR_CI_AI"}},
        // 55: the served quantities of the sales orders' lines, by order, product and variant.
        {{kPedVendaAtd}},
        // 56: the state of an electronic payment on the rows that can carry one (movement type, sent,
        // confirmed), and the payment remittance files by account, day and number.
        {{nullptr, "DOCPAG", "PgtoEscTipMov", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCPAG", "CTRLPAGESC", "DATETIME"},
         {nullptr, "DOCPAG", "DataConfirmacaoPgtoEsc", "DATETIME"},
         {nullptr, "DOCPAGVC", "PgtoEscTipMov", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCPAGVC", "DataEnvioPgtoEsc", "DATETIME"},
         {nullptr, "DOCPAGVC", "DataConfirmacaoPgtoEsc", "DATETIME"},
         {nullptr, "DIARIO", "PgtoEscTipMov", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DIARIO", "DataEnvioPgtoEsc", "DATETIME"},
         {nullptr, "DIARIO", "DataConfirmacaoPgtoEsc", "DATETIME"},
         {kRemessasDePagamento}},
        // 57: the quotation maps, their items, bids and instalments, the manufacturer references
        // of the products and their suppliers, the fixed assets and the last purchase of each product.
        {{kMapasDeCotacao},
         {nullptr, "REF", "MARCA", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "OSINTERNASM", "DATAFIM", "DATETIME"}},
        // 58: a sales order's instalments, category and cost-centre splits, sellers and user fields,
        // the formulas and group variables that make a production order's components, and the
        // sales category of a product and of its group.
        {{kDetalhesDosPedidosDeVenda},
         {nullptr, "REF", "CONTAEV", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "TIPREF", "CONTAEV", "VARCHAR(20) COLLATE PTBR_CI_AI"}},
        // 59: the portfolio codes a receivable's instalment was sent to the bank with.
        {{nullptr, "DOCRECVC", "CodigoCarteira", "VARCHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCRECVC", "NumeroCarteira", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCRECVC", "CodigoRemessa", "VARCHAR(2) COLLATE PTBR_CI_AI"}},
        // 60: the product specifications of the sale items; the height and width of a sales
        // order item, whose area the grouped printout of an invoice divides by; the training
        // fees charged to a class, and the charge and student a receivable bills.
        {{kEspecificacoesDeProduto},
         {nullptr, "PEDVENDAIT", "Altura", "NUMERIC(15,4)"},
         {nullptr, "PEDVENDAIT", "Largura", "NUMERIC(15,4)"},
         {kCobrancasDeTreinamento},
         {nullptr, "DOCREC", "Cobrança", "INT"},
         {nullptr, "DOCREC", "Aluno", "INT"}},
        // 61: the date a bank entry was reconciled, and its entry date before a reconciliation
        // moved it to the statement's date.
        {{nullptr, "DIARIO", "DATACONC", "DATETIME"}, {nullptr, "DIARIO", "DATAPGTO", "DATETIME"}},
        // 62: the customers' credits and the sales orders' use of them.
        {{kCreditosDeClientes}},
        // 63: the place a vehicle serves, which the service orders of a requisition's place follow.
        {{nullptr, "Veículo", "Local", "VARCHAR(3) COLLATE PTBR_CI_AI"}},
        // 64: the packagings of the sale items, and the mark of a product that is a packaging.
        {{kEmbalagensDosItens}, {nullptr, "REF", "Embalagem", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"}},
        // 65: the room of a quote's item, by which its readjusted prices are listed.
        {{nullptr, "Orçamentoit", "Ambiente", "VARCHAR(30) COLLATE PTBR_CI_AI"}},
        // 66: the change log, and the bank movement's changes logged into it.
        {{kRegistroDeAlteracoes},
         {.sql = "SELECT 1", .postgres = kRegistroDeAlteracoesDataPostgres},
         {.registroDeAlteracoes = "DIARIO"}},
        // 67: a receivable's own row sent to the bank: its batch and portfolio codes, and the open
        // items reading them.
        {{nullptr, "DOCREC", "CTRLBOLPRG", "DATETIME"},
         {nullptr, "DOCREC", "Conta Para Cobrança", "INT"},
         {nullptr, "DOCREC", "CodigoCarteira", "VARCHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCREC", "NumeroCarteira", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCREC", "CodigoRemessa", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {.sql = "DROP VIEW IF EXISTS {s}.DOCFINO", .postgres = "SELECT 1"},
         {kDocfinODosDocumentos}},
        // 68: the category a row of an apportionment table sends its share to, and the standard
        // entry a forecast was generated from.
        {{nullptr, "RatPorcentuais", "Categoria", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCPAG", "NUMLCT", "INT"},
         {nullptr, "DOCREC", "NUMLCT", "INT"}},
        // 69: the cost centre of a fixed asset, which an item naming the asset takes; the rebate of a
        // budget line (its room came with revision 65), the delivery reference of a customer and where its
        // registration came from, which a budget imported from a partner firm reads and writes.
        {{nullptr, "BENS", "CONTACC", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "Orçamentoit", "Abatimento", "NUMERIC(15,2)"},
         {nullptr, "CLIENTE", "REFENT", "VARCHAR(50) COLLATE PTBR_CI_AI"},
         {nullptr, "CLIENTE", "Fonte", "VARCHAR(3) COLLATE PTBR_CI_AI"}},
        // 70: what a product gives the item it is chosen for: its commission, its observation,
        // its service's activity and list item, and its (or its group's) tax-reform class.
        {{nullptr, "REF", "PERCCOM", "NUMERIC(15,4)"},
         {nullptr, "REF", "OBSERVACAO", "TEXT COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "CNAE", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "ItemListaServiço", "VARCHAR(4) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "cClassTrib", "VARCHAR(6) COLLATE PTBR_CI_AI"},
         {nullptr, "TIPREF", "cClassTrib", "VARCHAR(6) COLLATE PTBR_CI_AI"}},
        // 71: the moment a bank entry was imported from a statement file, and the statement files
        // imported into each account.
        {{nullptr, "DIARIO", "DATAIMP", "DATETIME"}, {kArquivosImportadosDiario}},
        // 72: the titles sent to the credit bureau, and each customer's first credit sale.
        {{kRemessasSerasa}},
        // 73: the produced quantities of the sales-order items, the item's conclusion flag, and the
        // weight per coil, width and thickness of a product specification they are weighed by.
        {{kQuantidadesProduzidas},
         {nullptr, "PEDVENDAIT", "Concluído", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "REFESP", "Peso", "NUMERIC(15,4)"},
         {nullptr, "REFESP", "Largura", "NUMERIC(15,4)"},
         {nullptr, "REFESP", "Espessura", "NUMERIC(15,4)"}},
        // 74: the other additions of a receivable document, which the sales reports add to its value.
        {{nullptr, "DOCREC", "OUTRAS", "NUMERIC(15,2)"}},
        // 75: the vehicle a fixed asset is, whose lubrication notes' items the asset consumes.
        {{nullptr, "BENS", "Veiculo", "INT"}},
        // 76: the product's own tax codes an item takes again when its document's ICMS base is
        // marked reduced.
        {{nullptr, "REF", "CSOSN", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "cBenef", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "MVA", "NUMERIC(15,4)"}},
        // 77: the apportionment table an account of the chart names, and the account's own
        // cost-centre percentages, by which an entry line on it is split.
        {{kRateioDasContas}, {nullptr, "LCBA1", "Rateio", "VARCHAR(3) COLLATE PTBR_CI_AI"}},
        // 78: the production stages and their sheet and label models.
        {{kEtapasDeProducao}},
        // 79: the maximum sale discount of a product, of its group and of a seller on a group, the
        // groups whose sales take off the customer's credit, and the products priced by hand.
        {{kDescontoPorVendedorEGrupo},
         {nullptr, "REF", "PercentualMaximoDeDesconto", "NUMERIC(15,4)"},
         {nullptr, "TIPREF", "PercentualMaximoDeDesconto", "NUMERIC(15,4)"},
         {nullptr, "TIPREF", "AbateCredito", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"}},
        // 80: the fiscal-book rows of the documents, one per document and CFOP.
        {{kDocFinRegFis}},
        // 81: the last entry of each product, which the quote sheet shows beside the last purchase.
        {{kUltimaEntrada}},
        // 82: the note of a journal line (LCBA2.A02_CODDOC, "Observações") takes 20 characters:
        // a wider column takes its values and its name.
        {{nullptr, "LCBA2", "A02_CODDOC_Novo", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {.sql = kObservacaoDaLinhaContabil, .postgres = kObservacaoDaLinhaContabilPostgres}},
        // 83: what a service order records (who answers for it, when and where it is done, its
        // state and warranty) and the value of its items, a service's own value, the schedule of the
        // orders, and the change log of the quotes and sales orders with their details.
        {{nullptr, "OrdemServico", "Responsavel", "INT"},
         {nullptr, "OrdemServico", "Contato", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "Observações", "TEXT COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "DataHoraInicial", "DATETIME"},
         {nullptr, "OrdemServico", "DataHoraFinal", "DATETIME"},
         {nullptr, "OrdemServico", "Situação", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "Motivo", "VARCHAR(100) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "Local", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "Operação", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "EmGarantia", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "OrdemServico", "Reposicao", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "OrdemServico", "Entrega", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "Coleta", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "Vendedor", "VARCHAR(50) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "EnderecoExecucao", "VARCHAR(45) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "NumeroExecucao", "VARCHAR(6) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "ComplementoExecucao", "VARCHAR(22) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "BairroExecucao", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "CidadeExecucao", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "EstadoExecucao", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "CEPExecucao", "VARCHAR(8) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServico", "TelefoneExecucao", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServicoit", "Quantidade", "NUMERIC(15,4)"},
         {nullptr, "OrdemServicoit", "Valor", "NUMERIC(15,6)"},
         {nullptr, "OrdemServicoit", "Complemento", "VARCHAR(200) COLLATE PTBR_CI_AI"},
         {nullptr, "OrdemServicoit", "qtdeRealizada", "INT"},
         {nullptr, "OrdemServicoit", "Ambiente", "VARCHAR(50) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "Valorserv", "NUMERIC(15,6)"},
         {kAgendaDasOrdensDeServico},
         {.registroDeAlteracoes = "Orçamento,Orçamentoit,OrçamentoVC,ORCAM,OrçamentoVnd,PEDVENDA,PEDVENDAIT,PEDVENDAVC,PEDVENDACC,PedVendaVnd"}},
        // 84: the history finds a document's deleted detail rows by the log's own columns, not by
        // reading every change ever logged of that table.
        {{R"sql(CREATE INDEX IF NOT EXISTS {s}.RegTab_Apagados ON RegTab (Tabela, Operacao, Campo, ValorEmString);)sql"}},
        // 85: who may write each table follows its class: the operators read the parameters, the
        // logs and the rights and write only the work; the operations log takes their lines
        // through its procedure.
        {{.sql = "SELECT 1", .postgres = kRegistrarMovimentoPostgres},
         {.sql = "SELECT 1", .postgres = kAlterarFechamentoBancarioPostgres},
         {.direitosDosOperadores = true}},
        // 86: the bank entries' old direction letters "C" and "D" become "E" and "S".
        {{.sql = kDirecaoDosLancamentos, .postgres = kDirecaoDosLancamentosPostgres},
         {.sql = kFechamentoDoDiario, .postgres = kFechamentoDoDiarioPostgres}},
        // 87: the authorisations' log takes the operators' lines through its procedure.
        {{.sql = "SELECT 1", .postgres = kRegistrarAutorizacaoPostgres}, {.direitosDosOperadores = true}},
        // 88: the equipment listed for each quote item.
        {{kEquipamentosDoItem}, {.direitosDosOperadores = true}},
        // 89: what the product register reads and writes of a product: its name of 120 characters,
        // description, kind marks, works input, EFD item, application, auxiliary unit and service
        // codes; the details it did not have; the components named by their product.
        {{.tabela = "REF", .coluna = "Ident_Novo", .definicao = "VARCHAR(120) COLLATE PTBR_CI_AI", .enquantoEstreita = "REF.Ident", .largura = 120},
         {.sql = kIdentificacaoDoProduto, .postgres = kIdentificacaoDoProdutoPostgres, .enquantoEstreita = "REF.Ident", .largura = 120},
         {"CREATE INDEX IF NOT EXISTS {s}.REF_Ident ON REF (Ident);"},
         {nullptr, "REF", "DESCRICAO", "TEXT COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "e_Pneu", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "REF", "e_Combustivel", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "REF", "eEquipamento", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "REF", "ClassInsumo", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "TipoInsumo", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "TipoItemEFD", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "GêneroItemEFD", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "Aplicação", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "UNIAUX", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "FATUNIAUX", "NUMERIC(15,6)"},
         {nullptr, "REF", "cTribNac", "VARCHAR(6) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "cTribMun", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {kDetalhesDoProduto},
         {.sql = kProdutoDoComposto, .postgres = kProdutoDoCompostoPostgres},
         {.direitosDosOperadores = true}},
        // 90: the bank files committed and not yet under their names.
        {{kArquivosAPublicar}, {.direitosDosOperadores = true}},
        // 91: the logs take an operator's lines under his own name and at the server's time
        {{.sql = "SELECT 1", .postgres = kRegistrarMovimentoDoOperadorPostgres},
         {.sql = "SELECT 1", .postgres = kRegistrarAutorizacaoDoOperadorPostgres}},
        // 92: the stock movements of the document items as one view, read by the movement cards.
        {{kMovimentosDeEstoque}, {.direitosDosOperadores = true}},
        // 93: a product's fiscal base ('C', 'R', 'I', or 'U' for the company's), which the
        // inventory register filters by.
        {{nullptr, "REF", "BaseFiscal", "CHAR(1) COLLATE PTBR_CI_AI"}},
        // 94: what hangs on a product beside its register: the units and their conversions, the
        // product lines; the price formation of a product and its number in the sister database;
        // the similars of the products, their suppliers and the similars a component excludes.
        {{kUnidadesELinhas},
         {nullptr, "REF", "PrecoCompra", "NUMERIC(15,6)"},
         {nullptr, "REF", "Desconto1", "NUMERIC(15,4)"},
         {nullptr, "REF", "Desconto2", "NUMERIC(15,4)"},
         {nullptr, "REF", "Desconto3", "NUMERIC(15,4)"},
         {nullptr, "REF", "MargemLucro", "NUMERIC(15,4)"},
         {nullptr, "REF", "Adicional", "NUMERIC(15,6)"},
         {nullptr, "REF", "PrecoAtacado", "NUMERIC(15,6)"},
         {nullptr, "REF", "MargemAtacado", "NUMERIC(15,4)"},
         {nullptr, "REF", "ProdutoPUD", "INT"},
         {kSimilaresDosProdutos},
         {nullptr, "REF", "ORIGINAL", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "TIPREF", "Tipo", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {.direitosDosOperadores = true}},
        // 95: the stock rows by colour, which the stock value and stock lookups read, and the
        // internal consumption the consumption reports read.
        {{nullptr, "ESTOQUE", "COR", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {.sql = kEstoquePorCor, .postgres = kEstoquePorCorPostgres},
         {kConsumoInterno},
         {.direitosDosOperadores = true}},
        // 96: the product lines with their average delivery term, the line of a product, and the
        // measure a product is listed with in the quote's product search.
        {{kLinhasDeProduto},
         {nullptr, "REF", "linha", "INT"},
         {nullptr, "REF", "Medida", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {.direitosDosOperadores = true}},
        // 97: the Sintegra file: the products' origin for their tax situation, the ECF day reductions; the DES: the
        // municipal code of a service and the day an electronic note was cancelled.
        {{nullptr, "REF", "Origem", "CHAR(1) COLLATE PTBR_CI_AI"}, {kReducoesDoECF}, {nullptr, "REF", "CTISS", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "LoteEnvioNFE", "DataCancelamento", "DATETIME"}, {.direitosDosOperadores = true}},
        // 98: the product groups and what hangs on them: the group's own data (type, taxes,
        // commission, production days, warranty, place of sale, installation value, delivery
        // terms) with its ICMS and CFOP exceptions; the product's tax, weight, medicine and
        // service codes, its works input costs, its designer and tyre data, its colours' bar
        // codes, and its asset's short description and posting rule.
        {{nullptr, "TIPREF", "Tipo", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "TIPREF", "PIS", "NUMERIC(15,4)"},
         {nullptr, "TIPREF", "COFINS", "NUMERIC(15,4)"},
         {nullptr, "TIPREF", "PERCCOM", "NUMERIC(15,4)"},
         {nullptr, "TIPREF", "Crédito PIS", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S'"},
         {nullptr, "TIPREF", "NUMDIAS", "INT"},
         {nullptr, "TIPREF", "DIASGARANTIA", "INT"},
         {nullptr, "TIPREF", "LocalVenda", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "TIPREF", "ValorInstalação", "NUMERIC(15,2)"},
         {nullptr, "TIPREF", "PrazoFornecedor", "INT"},
         {nullptr, "TIPREF", "PrazoCliente", "INT"},
         {kExcecoesDoGrupo},
         {nullptr, "REF", "ORIGEM", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "PESOLIQ", "NUMERIC(15,4)"},
         {nullptr, "REF", "PESOBRT", "NUMERIC(15,4)"},
         {nullptr, "REF", "VOLUME", "NUMERIC(15,4)"},
         {nullptr, "REF", "CEST", "VARCHAR(7) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "cProdANVISA", "VARCHAR(13) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "xMotivoIsencao", "VARCHAR(255) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "vPMC", "NUMERIC(15,2)"},
         {nullptr, "REF", "CST_IPIEntrada", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "CST_IPISaída", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "CódigoGTIN", "VARCHAR(14) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "CTISS", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "NBS", "VARCHAR(9) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "CTISSOutrasCidades", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "ItemListaServiçoOutrasCidades", "VARCHAR(5) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "cTribNacComRetencao", "VARCHAR(6) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "cTribMunComRetencao", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "BASEFISCAL", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'U'"},
         {nullptr, "REF", "PeçaDesigner", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "REF", "Designer", "INT"},
         {nullptr, "CORPROD", "CodBarras", "VARCHAR(500) COLLATE PTBR_CI_AI"},
         {nullptr, "CORPROD", "SKU_COR", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "CORPROD", "eComerce_corprod", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "ClassDespesas", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "DATALTEXT", "DATETIME"},
         {nullptr, "REF", "CustoOpImprodutivo", "NUMERIC(15,4)"},
         {nullptr, "REF", "Depreciação", "NUMERIC(15,4)"},
         {nullptr, "REF", "Produção", "NUMERIC(15,4)"},
         {nullptr, "REF", "EncargoSocialObra", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "Serviço", "INT"},
         {nullptr, "REF", "Dimensão", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "Construção", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "Modelo", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "Perímetro", "NUMERIC(15,2)"},
         {nullptr, "REF", "Lonas", "INT"},
         {nullptr, "BENS", "DESRESBEM", "VARCHAR(60) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "Contabilização", "VARCHAR(250) COLLATE PTBR_CI_AI"},
         {.direitosDosOperadores = true}},
        // 99: the first and last movements of each product, by product and by branch, which the
        // product lookup's history and the stock value reports read.
        {{.sql = kPrimeirosEUltimosMovimentos, .postgres = kPrimeirosEUltimosMovimentosPostgres}, {.direitosDosOperadores = true}},
        // 100: the branch a table price is for, by which the entry summary can value a movement at
        // the price of its place's branch.
        {{nullptr, "Preço", "Filial", "VARCHAR(3) COLLATE PTBR_CI_AI"}},
        // 101: what the electronic invoice's product group names of a product: its
        // code in the fuel agency's table, its exception of the IPI table and its IPI framing.
        {{nullptr, "REF", "ProdutoANP", "VARCHAR(9) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "CódigoEXTIPI", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "EnquadramentoIPI", "VARCHAR(3) COLLATE PTBR_CI_AI"}},
        // 102: the code a product's ANP code becomes on leaving, which the DPMP file reports the
        // fuels' movement by; the nature of a service note in the BH ISS Digital file, of both sides.
        {{nullptr, "REF", "ProdutoANPDestino", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCREC", "NatOpeBHISSDigital", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCPAG", "NatOpeBHISSDigital", "CHAR(1) COLLATE PTBR_CI_AI"}},
        // 103: the electronic note's record whole (its XML, the authority's answers, the
        // contingency, cancellation and correction-letter data) and the company-wide next NF-e
        // number a branch without its own starts from.
        {{nullptr, "LoteEnvioNFE", "XML_Envio", "TEXT COLLATE PTBR_CI_AI"},
         {nullptr, "LoteEnvioNFE", "Protocolo", "VARCHAR(15) COLLATE PTBR_CI_AI"},
         {nullptr, "LoteEnvioNFE", "DataProtocolo", "DATETIME"},
         {nullptr, "LoteEnvioNFE", "StatusSEFAZ", "VARCHAR(4) COLLATE PTBR_CI_AI"},
         {nullptr, "LoteEnvioNFE", "Contigência", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "LoteEnvioNFE", "DataContigencia", "DATETIME"},
         {nullptr, "LoteEnvioNFE", "JustificativaContigencia", "VARCHAR(256) COLLATE PTBR_CI_AI"},
         {nullptr, "LoteEnvioNFE", "XML_Cancelamento", "TEXT COLLATE PTBR_CI_AI"},
         {nullptr, "LoteEnvioNFE", "JustificativaCancelamento", "VARCHAR(256) COLLATE PTBR_CI_AI"},
         {nullptr, "LoteEnvioNFE", "SeqCancelamento", "INT"},
         {nullptr, "LoteEnvioNFE", "DestinoCancelamento", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "LoteEnvioNFE", "ProtocoloCancelamento", "VARCHAR(15) COLLATE PTBR_CI_AI"},
         {nullptr, "LoteEnvioNFE", "CCeTextoCorreção", "VARCHAR(1000) COLLATE PTBR_CI_AI"},
         {nullptr, "LoteEnvioNFE", "CCeNumeroCorreção", "INT"},
         {nullptr, "LoteEnvioNFE", "CCeDataCorreção", "DATETIME"},
         {nullptr, "LoteEnvioNFE", "CCeProtocolo", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "LoteEnvioNFE", "XML_CCe", "TEXT COLLATE PTBR_CI_AI"},
         {nullptr, "LoteEnvioNFE", "CódigoDeVerificação", "VARCHAR(9) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "NumeroNFE", "INT"},
         {.direitosDosOperadores = true}},
        // 104: the asset record of an asset-type product, as its tab edits it: the full
        // description, the asset it belongs to, its account, acquisition, calculation base, place,
        // patrimony number, person in charge, depreciation rate, maker and model.
        {{nullptr, "BENS", "DESBEM", "TEXT COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "AGREGADO", "INT"},
         {nullptr, "BENS", "CODCTA", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "DTAAQS", "DATETIME"},
         {nullptr, "BENS", "VALAQS", "NUMERIC(15,2)"},
         {nullptr, "BENS", "DTABSE", "DATETIME"},
         {nullptr, "BENS", "LOCAL", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "PATRIMONIO", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "RESPONSAV", "INT"},
         {nullptr, "BENS", "TAXADEP", "NUMERIC(15,4)"},
         {nullptr, "BENS", "FABRICANTE", "INT"},
         {nullptr, "BENS", "MODELO", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {.direitosDosOperadores = true}},
        // 105: the stock movements carry their document's kind (adjustment, return,
        // devolution, transfer) and a transfer's arrival at its destination.
        {{.sql = kMovimentosDeEstoqueDeNovo, .postgres = kMovimentosDeEstoqueDeNovoPostgres},
         {kMovimentosDeEstoque},
         {.sql = "SELECT 1", .postgres = kPrimeirosEUltimosMovimentosPostgres},
         {.direitosDosOperadores = true}},
        // 106: the payment means of an entry document's instalment, which its electronic note's
        // payment details are written with, as an output document's already are.
        {{nullptr, "DOCPAGVC", "MeioPagamentoNFe", "VARCHAR(3) COLLATE PTBR_CI_AI"}},
        // 107: the chart of accounts whole: an account's opening balance, result flag, referential
        // accounts and natures of the fiscal files, statement line, inactivity, branch, state
        // declaration items and sub-account group; the cost centre's remote cash desk flag and
        // former code; a partnership's end; the opening balances by cost centre, person and
        // partnership; the account's own cost-centre split by plan.
        {{nullptr, "LCBA1", "A01_SDOINI", "NUMERIC(15,2)"},
         {nullptr, "LCBA1", "Resultado", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "LCBA1", "ContaReferencial", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "LCBA1", "ContaReferencialFCONT", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "LCBA1", "NaturezaSPED", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "LCBA1", "NaturezaMANAD", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "LCBA1", "Demonstrativo", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "LCBA1", "filial", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "LCBA1", "ItemAPD", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "LCBA1", "ItemDRE", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "LCBA1", "GrupoSubConta", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "LCBA1", "ContaCorrelata", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "LCBA9", "doCaixa", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "LCBA9", "A09_CODCST", "INT"},
         {nullptr, "SCP", "FinalAtividade", "DATETIME"},
         {kSaldosIniciaisDoPlano},
         {.sql = "DROP TABLE {s}.RatCCCtb", .postgres = "DROP TABLE {s}.\"RatCCCtb\" CASCADE"},
         {.sql = "ALTER TABLE {s}.RatCCCtbPorPlano RENAME TO RatCCCtb",
          .postgres = "ALTER TABLE {s}.\"RatCCCtbPorPlano\" RENAME TO \"RatCCCtb\""},
         {kRateioDasContasPorPlano},
         {.direitosDosOperadores = true}},
        // 108: the journal entry's header whole (its closing mark, when it was added and last
        // changed), the sides of its lines held to debit and credit, its lines' kinds of 40
        // characters, and the company's history
        // templates of the settlement, consumption and discounted-receivable lines (the bank
        // movement's are PARHIS's), each the document's history until it is edited.
        {{nullptr, "LCBA2Hdr", "Fechamento", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "LCBA2Hdr", "DataDeInclusao", "DATETIME"},
         {nullptr, "LCBA2Hdr", "DataUltimaAlteracao", "DATETIME"},
         {.sql = kLadoDaLinhaContabil, .postgres = kLadoDaLinhaContabilPostgres},
         {.tabela = "LCBA2", .coluna = "Tipo_Novo", .definicao = "VARCHAR(40) COLLATE PTBR_CI_AI", .enquantoEstreita = "LCBA2.Tipo", .largura = 40},
         {.sql = kTipoDaLinhaContabil, .postgres = kTipoDaLinhaContabilPostgres, .enquantoEstreita = "LCBA2.Tipo", .largura = 40},
         {nullptr, "PEMPRESA", "CtbHistoricoProRC", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoQuiRC", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoAcrRC", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoDesRC", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoOutRC", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoProPG", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoQuiPG", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoAcrPG", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoDesPG", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoOutPG", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoSaiEA", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoDescDB", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoDescCustoDB", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoDescCR", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoDescBaixa", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PEMPRESA", "CtbHistoricoDescEstorno", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PARFN", "CtbHistoricoDescTaxaDB", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"},
         {nullptr, "PARFN", "CtbHistoricoDescOutrosDB", "VARCHAR(250) COLLATE PTBR_CI_AI DEFAULT 'Histórico'"}},
        // 109: the fleet's maintenance, whole: meters and their history, models, compartments,
        // intervention types, sequences and plans, services, service-order items, subassemblies,
        // oil analyses and risks; the equipment code unique and the view of the equipment.
        {{kManutencaoDaFrota},
         {nullptr, "MODELOSM", "Ativo", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S'"},
         {nullptr, "MODELOSM", "Seqüência", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "MODELOSM", "Grupo", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "MODELOSM", "Fabricante", "INT"},
         {nullptr, "MODELOSM", "Fantasia", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "MODELOSM", "CAPACIDADE", "NUMERIC(15,4)"},
         {nullptr, "MODELOSM", "Combustível", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "MODELOSM", "INDICEANT", "INT"},
         {nullptr, "MODELOSM", "INDICEATR", "INT"},
         {nullptr, "EQUIPSM", "MODELO", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "EQUIPSM", "CONJUNTO", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "EQUIPSM", "grupo", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "EQUIPSM", "Ambiente", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "EQUIPSM", "Complemento", "VARCHAR(50) COLLATE PTBR_CI_AI"},
         {nullptr, "EQUIPSM", "Classe", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "EQUIPSM", "AcBase", "NUMERIC(15,4)"},
         {nullptr, "EQUIPSM", "SeqBase", "INT"},
         {nullptr, "EQUIPSM", "AcRef", "NUMERIC(15,4)"},
         {nullptr, "EQUIPSM", "SeqRef", "NUMERIC(15,4)"},
         {nullptr, "EQUIPSM", "Fabricante", "INT"},
         {nullptr, "EQUIPSM", "SERIEEQ", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "Veículo", "Renavam", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "Veículo", "Situação", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "Veículo", "tpRodadoMDFe", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "Veículo", "tpVeic", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "Veículo", "tpCar", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "Veículo", "CapKg", "NUMERIC(15,4)"},
         {nullptr, "Veículo", "Tara", "NUMERIC(15,4)"},
         {nullptr, "Veículo", "CapM3", "NUMERIC(15,4)"},
         {nullptr, "Veículo", "DataDeAquisição", "DATETIME"},
         {nullptr, "Veículo", "ReservatórioCombustível", "NUMERIC(15,4)"},
         {nullptr, "Veículo", "ConsumoLimiteInferior", "NUMERIC(15,4)"},
         {nullptr, "Veículo", "ConsumoLimiteSuperior", "NUMERIC(15,4)"},
         {nullptr, "Veículo", "Configuração", "INT"},
         {nullptr, "Veículo", "QtdePneus", "INT"},
         {nullptr, "Veículo", "QtdeEstepes", "INT"},
         {nullptr, "COMPARTMODCP", "Consumo", "NUMERIC(15,4)"},
         {nullptr, "COMPARTMODCP", "Complemento", "VARCHAR(50) COLLATE PTBR_CI_AI"},
         {nullptr, "COMPARTMODCP", "Codigo", "VARCHAR(50) COLLATE PTBR_CI_AI"},
         {nullptr, "COMPARTMODCP", "Inativo", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "OSINTERNASM", "CODOSCAMPO", "VARCHAR(12) COLLATE PTBR_CI_AI"},
         {nullptr, "OSINTERNASM", "Local", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "OSINTERNASM", "MARCSOLIC", "NUMERIC(15,4)"},
         {nullptr, "OSINTERNASM", "Observações", "VARCHAR(1000) COLLATE PTBR_CI_AI"},
         {nullptr, "OSINTERNASM", "CLASSIFICACAO", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "OSINTERNASM", "Operador", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "OSINTERNASM", "CadastroSolicitante", "INT"},
         {nullptr, "OSINTERNASM", "CadastroOperador", "INT"},
         {nullptr, "OSINTERNASM", "Login", "VARCHAR(45) COLLATE PTBR_CI_AI"},
         {nullptr, "OSINTERNASM", "Origem", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "OSINTERNASM", "Previsão", "DATETIME"},
         {nullptr, "OSINTERNASM", "Entrada", "DATETIME"},
         {nullptr, "OSINTERNASM", "Saída", "DATETIME"},
         {nullptr, "OSINTERNASM", "Liberada", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "OSINTERNASM", "Transferida", "CHAR(1) COLLATE PTBR_CI_AI"},
         {kPrefixoDoEquipamento},
         {kVisaoDosEquipamentos},
         {.direitosDosOperadores = true}},
        // 110: fixed assets: the asset record whole (its situation, CIAP and PIS/COFINS data), the
        // opening and month-end balances, movement lines, occurrences, rate reductions, cost
        // centres and places by validity, the posting accounts and the place and cost centre of
        // an asset at a date.
        {{nullptr, "BENS", "A09_CODCST", "INT"},
         {nullptr, "BENS", "Crédito PIS", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'S'"},
         {nullptr, "BENS", "ContaDepreciação", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "CLASSE", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "SITBEM", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'A'"},
         {nullptr, "BENS", "DATASIT", "DATETIME"},
         {nullptr, "BENS", "Tipo_CIAP", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "BENS", "DataEntradaCIAP", "DATETIME"},
         {nullptr, "BENS", "VIDA_UTIL", "INT"},
         {nullptr, "BENS", "NR_PARC", "INT"},
         {nullptr, "BENS", "FUNC", "VARCHAR(1000) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "OrigemAtivoCirculante", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "BENS", "ParcelasApuradas", "INT"},
         {nullptr, "BENS", "DataÚltimaApuração", "DATETIME"},
         {nullptr, "BENS", "eBemConstruido", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "BENS", "DataConclusão", "DATETIME"},
         {nullptr, "BENS", "BemConstruído", "INT"},
         {nullptr, "BENS", "DataSaídaCIAP", "DATETIME"},
         {nullptr, "BENS", "MotivoSaídaCIAP", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "TemCredPIS", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'N'"},
         {nullptr, "BENS", "Tipo", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "Origem", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "Utilização", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "CSTPIS", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "CSTCOFINS", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "ALIQPIS", "NUMERIC(15,4)"},
         {nullptr, "BENS", "ALIQCOFINS", "NUMERIC(15,4)"},
         {nullptr, "BENS", "NAT_BC_CRED", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "BENS", "BaseCredPIS", "NUMERIC(15,2)"},
         {nullptr, "BENS", "ParcelasCredPIS", "CHAR(1) COLLATE PTBR_CI_AI"},
         {.sql = kAtivoImobilizado},
         {.sql = "SELECT 1", .postgres = kAtivoImobilizadoPostgres},
         {.direitosDosOperadores = true}},
        // 111: the disabled number ranges, pending ('P') until their documents are
        // recorded ('G').
        {{kInutilizacoesDeNumeros}, {.direitosDosOperadores = true}},
        // 112: forecasts. What documents realised of each forecast and the classification of
        // both sides in one shape, which the forecast window reads.
        {{kRealizacoes}, {kDocfinCls}, {.direitosDosOperadores = true}},
        // 113: the cash flow's movements of the payable and receivable documents by category and
        // cost centre.
        {{kDocfinGCls},
         {.direitosDosOperadores = true}},
        // 114: the national taxation codes of the ISSQN, which the DANFSE describes a service by.
        {{kCodigosDeTributacaoNacional}, {.direitosDosOperadores = true}},
        // 115: the manifests (MDF-e) with their documents, route, loading places and insurance;
        // the CT-e's environment and insurance endorsement of the branch and the proof model of
        // its DACTE.
        {{kManifestosDeDocumentos},
         {nullptr, "FILIAL", "AmbienteCTe", "VARCHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "FILIAL", "AverbaçãoCTE", "VARCHAR(40) COLLATE PTBR_CI_AI"},
         {nullptr, "PARFN", "ModeloDacteConferencia", "IMAGE"},
         {.direitosDosOperadores = true}},
        // 116: the accounting period held by the journal's tables for every writer, and the
        // journal-entry files imported, by digest.
        {{.sql = kPeriodoDosLancamentosContabeis, .postgres = kPeriodoDosLancamentosContabeisPostgres},
         {kArquivosDaImportacaoContabil},
         {.direitosDosOperadores = true}},
        // 117: the accounting reports' views of the journal lines (as they are, with their cost
        // centre, person and bank entry), the works view with its branch, and the lines of an
        // account in a plan found by an index.
        {{kLancamentosContabeisDosRelatorios},
         {.sql = "DROP VIEW IF EXISTS {s}.vObra", .postgres = "DROP VIEW IF EXISTS {s}.\"vObra\""},
         {kObrasComFilial},
         {kLinhasDaContaNoPlano},
         {.direitosDosOperadores = true}},
        // 118: the consortia, the firms' databases and the month's distributions.
        {{kConsorcios}, {.direitosDosOperadores = true}},
        // 119: the cash flow's orders: their instalments by category and cost-centre share, the
        // open ones, and every one by what is left to bill.
        {{kPedidosDoFluxo}, {.direitosDosOperadores = true}},
        // 120: the fixed assets' report figures on PostgreSQL (the embedded engine's are the
        // program's own functions).
        {{.sql = "SELECT 1", .postgres = kFuncoesDosRelatoriosDoAtivoPostgres},
         {.sql = "SELECT 1", .postgres = kFuncoesDosRelatoriosDoAtivoTextoPostgres},
         {.direitosDosOperadores = true}},
        // 121: the service orders' number counter per year, place and kind, their unique codes,
        // and the indexes of an equipment's orders and of the copies of pending services.
        {{kContadorDasOrdensDeServico}, {.direitosDosOperadores = true}},
        // 122: the subassemblies' unique codes, and their history found by purchase line and by
        // order service; an order's items found by service.
        {{kCodigoDosSubconjuntos}, {kServicosDasOrdens}, {.direitosDosOperadores = true}},
        // 123: the CIAP's entry and exit documents and other credits of an asset.
        {{kDocumentosDoCIAP}, {.direitosDosOperadores = true}},
        // 124: the cash flow's models and their lines.
        {{kModelosDoFluxo}, {.direitosDosOperadores = true}},
        // 125: the maintenance programming's view of the open orders and requisitions.
        {{kProgramacaoDeManutencao}, {.direitosDosOperadores = true}},
        // 126: the tyres and their history, one tyre per wheel position of a vehicle.
        {{kPneus},
         {.sql = "SELECT 1", .postgres = kHistoricoDosPneusPostgres},
         {nullptr, "PneuHis", "ID_PneuHis", "INT"},
         {nullptr, "PneuHis", "ID_Pneu", "INT"},
         {nullptr, "PneuHis", "ID_DOCRECIT", "INT"},
         {nullptr, "PneuHis", "Operação", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "PneuHis", "Estado", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "PneuHis", "Veículo", "INT"},
         {nullptr, "PneuHis", "Posição", "VARCHAR(5) COLLATE PTBR_CI_AI"},
         {nullptr, "PneuHis", "Eixo", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "PneuHis", "Medidor", "NUMERIC(15,4)"},
         {nullptr, "PneuHis", "Acumulado", "NUMERIC(15,4)"},
         {nullptr, "PneuHis", "Sulco", "NUMERIC(15,4)"},
         {nullptr, "PneuHis", "Histórico", "VARCHAR(100) COLLATE PTBR_CI_AI"},
         {nullptr, "PneuHis", "Borracha", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PneuHis", "Desenho", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "PneuHis", "ID_DOCPAGIT", "INT"},
         {nullptr, "PneuHis", "ID_Troca", "INT"},
         {nullptr, "PneuHis", "Pedido", "VARCHAR(50) COLLATE PTBR_CI_AI"},
         {nullptr, "PneuHis", "NF", "VARCHAR(50) COLLATE PTBR_CI_AI"},
         {nullptr, "PneuHis", "OSe", "VARCHAR(50) COLLATE PTBR_CI_AI"},
         {.tabela = "PneuHis", .coluna = "Id", .definicao = "INT", .postgres = "SELECT 1"},
         {.tabela = "PneuHis", .coluna = "Pneu", .definicao = "INT", .postgres = "SELECT 1"},
         {.tabela = "PneuHis", .coluna = "NotaVenda", .definicao = "INT", .postgres = "SELECT 1"},
         {.sql = kHistoricoDosPneus, .postgres = "SELECT 1"},
         {kIndicesDoHistoricoDosPneus},
         {.direitosDosOperadores = true}},
        // 127: the faturas whole (branch, place, operation, party, account, history, dates, the
        // supplier's number, title kind, payment form), and the register of their origins kept by
        // the database.
        {{nullptr, "FATURAPG", "FILIAL", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURAPG", "LOCAL", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURAPG", "OPERACAO", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURAPG", "FORNECEDOR", "INT"},
         {nullptr, "FATURAPG", "BANCO", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURAPG", "MENSAGEM", "VARCHAR(100) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURAPG", "DATAEMI", "DATETIME"},
         {nullptr, "FATURAPG", "DATAVENC", "DATETIME"},
         {nullptr, "FATURAPG", "FATURAFOR", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURAPG", "TipoTítulo", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURAPG", "DescriçãoOutros", "VARCHAR(50) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURAPG", "FormaDePagamento", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURARC", "FILIAL", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURARC", "LOCAL", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURARC", "OPERACAO", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURARC", "CLIENTE", "INT"},
         {nullptr, "FATURARC", "BANCO", "VARCHAR(10) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURARC", "MENSAGEM", "VARCHAR(100) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURARC", "DATAEMI", "DATETIME"},
         {nullptr, "FATURARC", "DATAVENC", "DATETIME"},
         {nullptr, "FATURARC", "TipoTítulo", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "FATURARC", "DescriçãoOutros", "VARCHAR(50) COLLATE PTBR_CI_AI"},
         {.sql = kOrigensDasFaturas, .postgres = kOrigensDasFaturasPostgres},
         {.direitosDosOperadores = true}},
        // 128: the works and budgets whole (the catalogue, spreadsheets, compositions, schedules,
        // indirect costs, labour charges and bulletins), the works' view over them, their unit
        // costs and prices on PostgreSQL and the inputs each row needs.
        {{nullptr, "Obra", "Tipo", "VARCHAR(20) COLLATE PTBR_CI_AI DEFAULT 'Orçamento'"},
         {nullptr, "Obra", "BDI", "NUMERIC(15,6)"},
         {nullptr, "Obra", "Custo Indireto", "NUMERIC(15,2)"},
         {nullptr, "Obra", "Pis", "NUMERIC(15,4)"},
         {nullptr, "Obra", "Cofins", "NUMERIC(15,4)"},
         {nullptr, "Obra", "Iss", "NUMERIC(15,4)"},
         {nullptr, "Obra", "Cpmf", "NUMERIC(15,4)"},
         {nullptr, "Obra", "Irpj", "NUMERIC(15,4)"},
         {nullptr, "Obra", "Cssl", "NUMERIC(15,4)"},
         {nullptr, "Obra", "Over", "NUMERIC(15,4)"},
         {nullptr, "Obra", "Over especifico", "NUMERIC(15,4)"},
         {nullptr, "Obra", "Despesa Financeira", "NUMERIC(15,4)"},
         {nullptr, "Obra", "Despesa Administrativa", "NUMERIC(15,4)"},
         {nullptr, "Obra", "Imprevisto", "NUMERIC(15,4)"},
         {nullptr, "Obra", "Lucro", "NUMERIC(15,4)"},
         {nullptr, "Obra", "Duração", "NUMERIC(15,1)"},
         {nullptr, "Obra", "UltimoReajuste", "NUMERIC(15,4)"},
         {nullptr, "Obra", "Centro de custo", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "Obra", "Filial", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "Obra", "Local", "VARCHAR(60) COLLATE PTBR_CI_AI"},
         {nullptr, "Obra", "Setor", "INT"},
         {nullptr, "Obra", "Mascara", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "Obra", "Logotipo", "IMAGE"},
         {nullptr, "Obra", "Fechamento", "DATETIME"},
         {.sql = "DROP VIEW IF EXISTS {s}.vObra", .postgres = "DROP VIEW IF EXISTS {s}.\"vObra\""},
         {kObrasOrcamentos},
         {.sql = "SELECT 1", .postgres = kCustosDasObrasPostgres},
         {.sql = kListaDeInsumos, .postgres = kListaDeInsumosPostgres},
         {.direitosDosOperadores = true}},
        // 129: fuel and lubrication: the billing payable and the trip of a fuelling, the trips,
        // and the tank truck's rows to type.
        {{nullptr, "DOCPAG", "ID_Docpag", "INT"},
         {nullptr, "DOCPAG", "VinculoCTR", "INT"},
         {nullptr, "DOCREC", "VinculoCTR", "INT"},
         {kCombustivelELubrificacao},
         {.direitosDosOperadores = true}},
        // 130: the works' stock: what purchases brought to each works and its bulletins consumed.
        {{.sql = kSaldosDasObras, .postgres = kSaldosDasObrasPostgres}, {.direitosDosOperadores = true}},
        // 131: the receivable that billed an outsourced purchase on to its customer, and when a
        // renegotiation last rewrote a document.
        {{nullptr, "DOCPAG", "DocrecTerceirizado", "INT"},
         {nullptr, "DOCPAG", "DATAALT", "DATETIME"},
         {nullptr, "DOCREC", "DATAALT", "DATETIME"},
         {.direitosDosOperadores = true}},
        // 132: the ICMS apuração of the tax file, one per branch and period.
        {{kApuracaoICMSEFD}, {.direitosDosOperadores = true}},
        // 133: the CT-e: the base reduction its CST 20 declares, and the numbers its documents
        // hold under a unique key.
        {{nullptr, "DOCREC", "ReduçãoBaseCTE", "NUMERIC(5,2)"},
         {kNumeracaoDosCTe},
         {.direitosDosOperadores = true}},
        // 134: the works' receivable documents.
        {{.sql = kDocrecObra, .postgres = kDocrecObraPostgres}, {.direitosDosOperadores = true}},
        // 135: the cost centres' kept balances and their changes, what moves them, and the stock
        // items by cost centre.
        {{nullptr, "LCBA9", "SALDO", "NUMERIC(15,2) DEFAULT 0"},
         {kSaldosDosCentrosDeCusto},
         {.direitosDosOperadores = true}},
        // 136: the works' input list divides labour and equipment by the production in
        // decimals on the embedded engine too.
        {{.sql = "DROP VIEW IF EXISTS {s}.ListaDeInsumos", .postgres = "SELECT 1"},
         {.sql = kListaDeInsumos, .postgres = "SELECT 1"},
         {.direitosDosOperadores = true}},
        // 137: who pays the freight of a purchase, how a product's IPI is apurado and whether it
        // gives PIS credit, as the tax file's notes and items carry them.
        {{nullptr, "DOCPAG", "RESPFRETE", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "IndicadorApuraçãoIPI", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "Crédito PIS", "CHAR(1) COLLATE PTBR_CI_AI"},
         {.direitosDosOperadores = true}},
        // 138: the referential charts of accounts of the ECD and of the FCONT.
        {{kPlanosDeContasReferenciais}, {.direitosDosOperadores = true}},
        // 139: a product's cost price, the date it was set and its net cost, as the stock
        // reports list them.
        {{nullptr, "REF", "PRECOCUSTO", "NUMERIC(15,6)"},
         {nullptr, "REF", "DATACUSTO", "DATETIME"},
         {nullptr, "REF", "CUSTOLIQ", "NUMERIC(15,6)"},
         {.direitosDosOperadores = true}},
        // 140: the documents the national distribution delivers to the branches, and the moments
        // it was asked.
        {{kDistribuicaoDFe}, {.direitosDosOperadores = true}},
        // 141: the national NFS-e's keys in the electronic notes' row.
        {{.tabela = "LoteEnvioNFE", .coluna = "Chave_Novo", .definicao = "VARCHAR(50) COLLATE PTBR_CI_AI", .enquantoEstreita = "LoteEnvioNFE.Chave", .largura = 50},
         {.sql = kChaveDoLoteDeEnvio, .postgres = kChaveDoLoteDeEnvioPostgres, .enquantoEstreita = "LoteEnvioNFE.Chave", .largura = 50},
         {.direitosDosOperadores = true}},
        // 142: the IPI apuração of the tax file, one per branch and period, and the ICMS ST and
        // the DIFAL and FCP ones, one per branch, period and state.
        {{kApuracaoIPIEFD}, {kApuracaoICMSSTEFD}, {kApuracaoICMSDifalEFD}, {.direitosDosOperadores = true}},
        // 143: the batch charge that made a payable (a monitor's monthly payment of a class).
        {{nullptr, "DOCPAG", "Cobrança", "INT"}, {.direitosDosOperadores = true}},
        // 144: the fiscal printer (its document type) of each day reduction and partial total,
        // in their keys, and the order the printer reports its partial totals in.
        {{.sql = kReducoesPorImpressora, .postgres = kReducoesPorImpressoraPostgres}, {.direitosDosOperadores = true}},
        // 145: the stored XML's title and description, as the document that links it shows them.
        {{nullptr, "DocXML", "Título", "VARCHAR(100) COLLATE PTBR_CI_AI"},
         {nullptr, "DocXML", "Descrição", "TEXT COLLATE PTBR_CI_AI"},
         {.direitosDosOperadores = true}},
        // 146: the service-note items by the order item they settle, as the tyre board and the
        // orders' balances look them up for every row.
        {{"CREATE INDEX IF NOT EXISTS {s}.\"DOCPAGIT_Id_ItemPedidoIt\" ON DOCPAGIT (Id_ItemPedidoIt)"}},
        // 147: the CPRB apuração with its items, adjustments and processes, the products' activity
        // code and CPRB rate it reads, and the DACON lines with the product's line.
        {{kApuracaoCPRB},
         {nullptr, "REF", "AtividadeEconomica", "VARCHAR(9) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "AlíquotaCPRB", "NUMERIC(15,4)"},
         {nullptr, "REF", "dacon", "INT"},
         {.direitosDosOperadores = true}},
        // 148: the CIAP apuração of the tax file, the period in which an entry document of an
        // asset was first listed in block G, the control of the ICMS fiscal credits and the natures
        // of operation the items name.
        {{kApuracaoCIAPEFD}, {nullptr, "DocEntradaCIAP", "DataApresentaçãoEFD", "DATETIME"}, {kCreditosFiscaisEFD}, {kNaturezasDeOperacao},
         {.direitosDosOperadores = true}},
        // 149: the 0145 records of the EFD-Contribuições file; the processes of PIS and COFINS with
        // numbers of up to 50 characters.
        {{kRegistrosContribuicoes},
         {.tabela = "ProcessoRefPISCOFINSPAG", .coluna = "Número_Novo", .definicao = "VARCHAR(50) COLLATE PTBR_CI_AI",
          .enquantoEstreita = "ProcessoRefPISCOFINSPAG.Número", .largura = 50},
         {.sql = kNumeroDoProcessoPAG, .postgres = kNumeroDoProcessoPAGPostgres, .enquantoEstreita = "ProcessoRefPISCOFINSPAG.Número", .largura = 50},
         {.tabela = "ProcessoRefPISCOFINSREC", .coluna = "Número_Novo", .definicao = "VARCHAR(50) COLLATE PTBR_CI_AI",
          .enquantoEstreita = "ProcessoRefPISCOFINSREC.Número", .largura = 50},
         {.sql = kNumeroDoProcessoREC, .postgres = kNumeroDoProcessoRECPostgres, .enquantoEstreita = "ProcessoRefPISCOFINSREC.Número", .largura = 50},
         {.direitosDosOperadores = true}},
        // 150: the carrier's freight: prices, romaneios, loading orders and contracted prices;
        // a transport document's driver, who pays its freight and whether it was released.
        {{kFretes},
         {nullptr, "Romaneioit", "Coddoc", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {nullptr, "Romaneioit", "Numdoc", "INT"},
         {nullptr, "Romaneioit", "Serdoc", "VARCHAR(2) COLLATE PTBR_CI_AI"},
         {nullptr, "Romaneioit", "Dataemi", "DATETIME"},
         {nullptr, "Romaneioit", "Fornecedor", "INT"},
         {nullptr, "Romaneioit", "Valor", "NUMERIC(15,2)"},
         {nullptr, "Romaneioit", "Peso", "NUMERIC(15,4)"},
         {nullptr, "Romaneioit", "Volume", "INT"},
         {nullptr, "Romaneioit", "Material", "VARCHAR(30) COLLATE PTBR_CI_AI"},
         {nullptr, "Romaneioit", "OrdemColeta", "VARCHAR(20) COLLATE PTBR_CI_AI"},
         {nullptr, "Romaneioit", "TipoFrete", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {"CREATE INDEX IF NOT EXISTS {s}.Romaneioit_Romaneio ON Romaneioit (Romaneio, Fornecedor)"},
         {nullptr, "DOCREC", "RespFreteCtr", "CHAR(1) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCREC", "MOTORISTA", "VARCHAR(50) COLLATE PTBR_CI_AI"},
         {nullptr, "DOCREC", "AndamentoDocFiscal", "CHAR(1) COLLATE PTBR_CI_AI DEFAULT 'P'"},
         {.direitosDosOperadores = true}},
        // 151: the parameter tables' log and the tables an administrator adds to the log; the
        // program's connections.
        {{kRegistroDeVersoes},
         {kConexoesDoPrograma},
         {.sql = "SELECT 1", .postgres = kRegistroDeVersoesDataPostgres},
         {.direitosDosOperadores = true}},
        // 152: the ICMS sub-apuração of the tax file (block 1's 1900 group).
        {{kSubApuracaoICMSEFD}, {.direitosDosOperadores = true}},
        // 153: the EFD-Reinf apurações, one per head office and month, with the batch last sent
        // and its event; the taxpayer's accepted row, the events' rows per participant, the
        // EFD-Reinf service types and the products' one, and the products' nature of income.
        {{kReinf},
         {nullptr, "REF", "COD_SER_REINF", "VARCHAR(9) COLLATE PTBR_CI_AI"},
         {nullptr, "REF", "CodNatRend_Reinf", "VARCHAR(5) COLLATE PTBR_CI_AI"},
         {.direitosDosOperadores = true}},
        // 154: the accounting book's participants by period, the result statements' lines and a
        // partnership's CNPJ.
        {{kLivroContabilDigital}, {nullptr, "SCP", "CNPJ", "VARCHAR(14) COLLATE PTBR_CI_AI"}, {.direitosDosOperadores = true}},
        // 155: the freight of each sale item a carrier transported: the payable that contracted
        // it, the value calculated from the carrier's prices, the value charged instead and why.
        {{nullptr, "DOCRECIT", "ContrataçãoDeTransporte", "INT"},
         {nullptr, "DOCRECIT", "FreteCalculado", "NUMERIC(15,2)"},
         {nullptr, "DOCRECIT", "FreteInformado", "NUMERIC(15,2)"},
         {nullptr, "DOCRECIT", "MotivoAlteraçãoFrete", "VARCHAR(100) COLLATE PTBR_CI_AI"},
         {"CREATE INDEX IF NOT EXISTS {s}.DOCRECIT_ContratacaoDeTransporte ON DOCRECIT (\"ContrataçãoDeTransporte\")"},
         {.direitosDosOperadores = true}},
        // 156: the TAF export: the service list's TAF codes and the date a product was included.
        {{kListaDeServicosTaf},
         {nullptr, "REF", "DATAINC", "DATETIME"},
         {.direitosDosOperadores = true}},
        // 157: the files the data import brought in, by their digest.
        {{kArquivosImportados}, {.direitosDosOperadores = true}},
        // 158: one name per line of a result statement; the APRE models; the statement register
        // of the accounting book with its runs and the lock of the run under way.
        {{.sql = kNomeDaLinhaDoDemonstrativo, .postgres = kNomeDaLinhaDoDemonstrativoPostgres}, {kDemonstrativos},
         {.direitosDosOperadores = true}},
        // 159: one SQL routine per name, one binding of a field per procedure.
        {{.sql = kNomesUnicosDasRotinas, .postgres = kNomesUnicosDasRotinasPostgres}},
        // 160: the next number of each kind of loading order's print.
        {{kNumeracaoDasOrdens}, {.direitosDosOperadores = true}},
        // 161: the national list of services in COD_SER, each subitem with the code the fiscal
        // files write; a code already there keeps its row. The operators edit the list now.
        {{InsercaoDaListaDeServicos()}, {.direitosDosOperadores = true}},
        // 162: every change of a cost centre's kept balance audited by the database itself.
        {{.sql = kAlteracoesDoSaldoDoCentroDeCusto, .postgres = kAlteracoesDoSaldoDoCentroDeCustoPostgres},
         {.direitosDosOperadores = true}},
        // 163: the EFD-Reinf's types of service provided by labour assignment or contract work
        // in cod_ser_reinf; a code already there keeps its row.
        {{InsercaoDosTiposDeServicoDoReinf()}},
        // 164: the accounting book's sub-account groups, each with the nature of its I053 lines.
        {{kGruposDeSubcontas}, {.direitosDosOperadores = true}},
        // 165: one Pascal procedure per name of an entity (routines of no entity, the units, keep
        // theirs: the interpreter takes the active one of a name).
        {{.sql = kNomesUnicosDasRotinasPascal, .postgres = kNomesUnicosDasRotinasPascalPostgres}},
        // 166: the index of the log's deletions holds deletions alone, so an insert or a change
        // of a logged row no longer writes it; the search of a record's deleted details names
        // the operation as the index does.
        {{.sql = kApagadosDoRegistro, .postgres = kApagadosDoRegistroPostgres}},
        // 167: the forecasts of both sides, whole (DOCPREVG) and by category and cost-centre
        // share (DOCPREVGCLS).
        {{kPrevisoesDoFluxo}, {.direitosDosOperadores = true}},
        // 168: the electronic notes' outcome text of 256 characters, as the NFS-e desks keep it.
        {{.tabela = "LoteEnvioNFE", .coluna = "Motivo_Novo", .definicao = "VARCHAR(256) COLLATE PTBR_CI_AI", .enquantoEstreita = "LoteEnvioNFE.Motivo", .largura = 256},
         {.sql = kMotivoDoLoteDeEnvio, .postgres = kMotivoDoLoteDeEnvioPostgres, .enquantoEstreita = "LoteEnvioNFE.Motivo", .largura = 256},
         {.direitosDosOperadores = true}},
        // 169: the electronic notes' protocol of 50 characters, as the NFS-e desks' batches give it.
        {{.tabela = "LoteEnvioNFE", .coluna = "Protocolo_Novo", .definicao = "VARCHAR(50) COLLATE PTBR_CI_AI", .enquantoEstreita = "LoteEnvioNFE.Protocolo", .largura = 50},
         {.sql = kProtocoloDoLoteDeEnvio, .postgres = kProtocoloDoLoteDeEnvioPostgres, .enquantoEstreita = "LoteEnvioNFE.Protocolo", .largura = 50},
         {.direitosDosOperadores = true}},
        // 170: the names claimed by the repository's routines and screens.
        {{kNomesReservadosDasRotinas}, {.direitosDosOperadores = true}},
        // 171: on the server, the function an operator's procedure calls for an input a call left
        // out (made again with the functions the statements call, before this revision runs).
        {{.sql = "SELECT 1", .postgres = "SELECT 1 FROM pg_catalog.pg_proc WHERE proname = 'tsql_missing_parameter'"}},
        // 172: the items' CBS and IBS columns of six places, as their values are computed.
        {{.sql = "SELECT 1", .postgres = ColunasIBSCBSDosItensPostgres()}},
        // 173: the stored XML as the file's bytes in `Imagem` and its date in `Data`, the text
        // column and `Importação` of a company made before moved there and dropped.
        {{.tabela = "DocXML", .coluna = "Imagem", .definicao = "IMAGE"},
         {.tabela = "DocXML", .coluna = "Data", .definicao = "DATETIME"},
         {.sql = kImagemDoDocXML, .postgres = kImagemDoDocXMLPostgres, .enquantoExistir = "DocXML.XML"},
         {.enquantoExistir = "DocXML.XML", .rotina = BytesDosXMLDeUmByte},
         {.sql = kSemXMLDoDocXML, .postgres = kSemXMLDoDocXMLPostgres, .enquantoExistir = "DocXML.XML"},
         {.direitosDosOperadores = true}},
        // 174: the branch of each journal line, the lines written before filled from their entry.
        {{nullptr, "LCBA2", "Filial", "VARCHAR(3) COLLATE PTBR_CI_AI"},
         {.sql = kFilialDasLinhasContabeis, .postgres = kFilialDasLinhasContabeisPostgres},
         {.sql = kPeriodoDosLancamentosContabeis, .postgres = kPeriodoDosLancamentosContabeisPostgres},
         {.sql = kLadoDaLinhaContabil, .postgres = kLadoDaLinhaContabilPostgres}},
        // 175: a training charge inserted without its date takes the moment of the insert.
        {{.sql = kDataDaCobrancaDeTreinamento, .postgres = kDataDaCobrancaDeTreinamentoPostgres}},
    };
    return revisoes;
}

}
