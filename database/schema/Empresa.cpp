// The company database, revision by revision. Types are SQL Server's names: SQLite keeps
// the declared type, and the catalogue reports it to the routines that compare columns.
#include "database/schema/Revisoes.h"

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
}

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
    };
    return revisoes;
}

}
