/*
 * Edits one bank account row in a tabbed window whose boxes are mostly generated from the column
 * tables below. The constructor builds the pages first and opens the dataset near its end; the
 * opening attaches the validation and change handlers to the fields. Changes of the bank number or
 * the collection model lead to AtualizarControles, which shows or hides what depends on them. The
 * path, expression and template helpers write into the dataset's field, not into the box. Saving
 * passes through GravarRegistro, which lets Parametros act before and after the inherited save.
 */
#include "banking/movimento/EdicaoContaCorrente.h"
#include "Cb/Contabilizacao.h"
#include "banking/cobranca/GeradorDeCobranca.h"
#include "banking/cobranca/ModeloDeCobrancaVisualizacao.h"
#include "banking/pagamentos/PagamentoEscrituralModelo.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Documentos.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/reports/EdicaoDeModelo.h"
#include "Repositorio/reports/RelatorioFrpFTO.h"
#include "Repositorio/script/Compilador.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <span>

namespace {

// One generated row of a form. The column name serves twice: as the data field and as the tail of
// the control's object name, so "CONTA" yields "edtCONTA" and "DIAUTIL" yields "chkDIAUTIL".
// Renaming a column here therefore renames its control too. The strings are read as UTF-8, which
// the accented columns need.
struct TCampoDaPagina {
    const char *coluna;
    const char *legenda;
    // True builds a check box that carries its own caption, so its form row gets an empty label.
    bool marcacao = false;
};

// The order here is the order on the page, below the key box that the constructor adds by hand.
// CODCTA and ContaAporte need no mark of their own for the "..." button: EhRegraDeContabilizacao
// recognises them by name.
const TCampoDaPagina kPrincipal[] = {
    {"NOMEBANCO", "Nome do Banco"}, {"NUMBANCO", "Número do Banco"}, {"NOMAGENCIA", "Nome da Agência"},
    {"NUMAGENCIA", "Número da Agência"}, {"CONTA", "Conta"}, {"TIPOCONTA", "Tipo"}, {"PRACA", "Praça"},
    {"DIASLIB", "Dias para cobrança"}, {"DIAUTIL", "Lançar apenas em dias úteis", true}, {"TELEFONE", "Telefone"},
    {"FAX", "FAX"}, {"CONTATO", "Contato"}, {"CODCTA", "Contabilização"}, {"Inativa", "Inativa", true},
    {"FILIAL", "Filial"}, {"LIMCHQESP", "Cheque especial"}, {"LIMCNTGRT", "Conta garantida"}, {"NUMCAD", "Cadastro"},
    {"FormaTransferencia", "Forma de transferência"}, {"ContaAporte", "Conta de aporte"}, {"SCP", "SCP"}};
const TCampoDaPagina kCamposDoBradesco[] = {
    {"IdPgtoEscritural", "Código de identificação"}, {"NomePgtoEscritural", "Nome da empresa"},
    {"CNPJPgtoEscritural", "CNPJ"}, {"ContaPgtoEscritural", "Conta complementar sem dígito verificador"}};
const TCampoDaPagina kPagamento[] = {
    {"PastaIntercambio", "Pasta para intercâmbio"}, {"DataInicial", "Data inicial"}, {"NUMSEQBR", "Sequência de geração"},
    {"ExpressaoArqPagamento", "Expressão para formar o nome do arquivo"}, {"MascaraRetPagamento", "Máscara do arquivo de retorno"}};
// "ExpressaoArqCobrança" is written with its cedilla here, in the afterOpen handler and in the
// loop that adds the default-expression buttons. The comparisons are exact, so a spelling changed
// in one place would leave the box without its validation or its button.
const TCampoDaPagina kCobranca[] = {
    {"Identificacao", "Identificação da empresa"}, {"CodigoCarteira", "Código:"}, {"NumeroCarteira", "Número:"},
    {"Instrucao1", "Instrução 01:"}, {"Instrucao2", "Instrução 02:"}, {"EspecieTitulo", "Espécie de título"},
    {"CodigoMoeda", "Código de moeda"}, {"TaxaJuros", "Taxa de juros de mora diária"}, {"AgenciaCobradora", "Agência cobradora"},
    {"DataUltimoArquivo", "Data de geração do último arquivo"}, {"PastaIntercambioCobranca", "Pasta para intercâmbio"},
    {"CodigoRemessa", "Código de Remessa"}, {"ExpressaoArqCobrança", "Expressão para formar o nome do arquivo"},
    {"MascaraRetCobrança", "Máscara do arquivo de retorno"}, {"SeqGeracao", "Sequência de geração"}};
const TCampoDaPagina kDesconto[] = {
    {"CatTaxaFinanceiraDescDup", "Categoria para taxa financeira"}, {"CatCustoDescDup", "Categoria para custo"},
    {"CatOutrosDescDup", "Categoria para tarifa bancária"},
    {"CatEstornoDesconto", "Categoria para valor original estornado de duplicata descontada"},
    {"CtbDescDup", "Contabilização para duplicata descontada"}};
// This short list passes through all four branches of the page builder: ArquivoCotas gets a file
// button, Família a lookup, Estatística a check box, and the others plain boxes.
const TCampoDaPagina kAgenda[] = {
    {"ArquivoCotas", "Arquivo com cotas para importação"}, {"ColunaCota", "Coluna da cota no arquivo"},
    {"DiasCredito", "Dias para crédito"}, {"Família", "Família"}, {"GrauDeRisco", "Grau de risco"},
    {"Estatística", "Usada para estatística", true}};
const TCampoDaPagina kComplemento[] = {{"Caixa", "Caixa"}};

// The columns that keep a posting rule, edited in the rule dialog.
bool EhRegraDeContabilizacao(const QString &coluna)
{
    // The comparison is case-sensitive, so "codcta" would not match. The answer is used twice for
    // a column: to give its box a "..." button, and to make that button open the rule dialog
    // instead of the path dialog.
    return coluna == u"CODCTA" || coluna == u"CtbDescDup" || coluna == u"ContaAporte";
}

// Bradesco's fields show for its bank number alone.
constexpr int kNumeroDoBradesco = 237;

}

// The list is built on the first call and then lives as long as the program. That matters because
// the validation handlers keep a pointer to it, not a copy.
const QStringList &TEdicaoContaCorrente::VariaveisDaCobranca()
{
    static const QStringList v{QStringLiteral("Data"), QString::fromUtf8("Código"), QStringLiteral("Sequencia")};
    return v;
}

// Same lifetime as the collection list, but without Sequencia, which is defined for the collection
// file names only.
const QStringList &TEdicaoContaCorrente::VariaveisDoPagamento()
{
    static const QStringList v{QStringLiteral("Data"), QString::fromUtf8("Código")};
    return v;
}

// Tests the expression by running it, not by looking at its syntax. All work is done on a trimmed
// copy, so the caller's text stays as typed: "Data" is evaluated as "[Data]" with Data holding
// "X", while the column keeps "Data".
void TEdicaoContaCorrente::ValidarExpressao(const QString &expressao, const QStringList &variaveis)
{
    QString texto = expressao.trimmed();
    if (texto.isEmpty())
        return;
    // Each end is tested by itself, so "[Data" receives just the closing bracket and an expression
    // already in brackets is not wrapped again.
    if (!texto.startsWith(u'['))
        texto.prepend(u'[');
    if (!texto.endsWith(u']'))
        texto.append(u']');
    TCompilador compilador;
    for (const QString &nome : variaveis)
        compilador.DefinirVariavel(nome, QStringLiteral("X"));
    const QVariant resultado = compilador.Calcular(texto);
    // The type must be exactly a string. A number or an empty variant is refused even though it
    // could be converted to text.
    if (resultado.typeId() != QMetaType::QString)
        throw EErro(QString::fromUtf8("Expressão inválida"));
}

// The column name decides both the kind of dialog and its title. ArquivoCotas picks a file and
// other columns pick a folder, while the title falls back to the quota file's. A further folder
// column therefore needs its own title branch here as well as its place in the constructor's list
// of "..." columns.
void TEdicaoContaCorrente::EscolherCaminho(const QString &coluna)
{
    if (!TabelaEdicao.isActive())
        return;
    const bool pasta = coluna != u"ArquivoCotas";
    QString titulo;
    if (coluna == u"PastaIntercambio")
        titulo = QString::fromUtf8("Pasta para intercâmbio de arquivos com o Bradesco");
    else if (coluna == u"PastaIntercambioCobranca")
        titulo = QString::fromUtf8("Pasta para intercâmbio de arquivos de cobrança bancária com o ")
                 + TabelaEdicao.fieldByName(QStringLiteral("NOMEBANCO")).asString().trimmed();
    else
        titulo = QString::fromUtf8("Arquivo com cotas para importação");
    const QString inicial = TabelaEdicao.fieldByName(coluna).asString().trimmed();
    // The hook, when set, replaces both Qt dialogs and is told through pasta which of them it
    // stands for.
    const QString escolhido = DialogoDeCaminho ? DialogoDeCaminho(this, titulo, inicial, pasta)
                              : pasta         ? QFileDialog::getExistingDirectory(this, titulo, inicial)
                                              : QFileDialog::getOpenFileName(this, titulo, inicial, QStringLiteral("Arquivos CSV (*.CSV)"));
    if (escolhido.isEmpty())
        return;
    // A row already in edit or insert is left in that state; only one being browsed has to be
    // opened for change before the value is set. Qt's dialogs return forward slashes, so on
    // Windows "C:/banco" is stored as "C:\banco".
    if (TabelaEdicao.state() == db::DatasetState::Browse)
        TabelaEdicao.edit();
    TabelaEdicao.fieldByName(coluna).setValue(QDir::toNativeSeparators(escolhido));
}

// Runs after each insert, change or delete, and returns at once unless novaFamilia_ says that the
// families may have changed. The flag is lowered before the query is reopened, so one change leads
// to one reading.
void TEdicaoContaCorrente::ReabrirFamilias()
{
    if (!novaFamilia_ || !ModuloDados)
        return;
    novaFamilia_ = false;
    qryFamilia.close();
    qryFamilia.open();
    cbxFamilia->CarregarLista();
}

// The options of the family list are read again together with the inherited settings, so the menu
// works with what is stored at that moment.
void TEdicaoContaCorrente::RestaurarMemorias()
{
    TEdicaoBase::RestaurarMemorias();
    MenuOpcoes.Opcoes.Ler();
}

// The page owns the new box through Qt's parent link, so callers keep the pointer without deleting
// it. The box's parent is exactly the widget passed in, which the code that adds the
// default-expression buttons relies on.
TDBEdicao *TEdicaoContaCorrente::Campo(QWidget *pagina, const char *coluna)
{
    auto *e = new TDBEdicao(pagina);
    e->setObjectName(QStringLiteral("edt") + QString::fromUtf8(coluna));
    e->DefinirDataSource(&dtsTabelaEdicao);
    e->DefinirDataField(QString::fromUtf8(coluna));
    return e;
}

// The steps depend on each other: the pages create cbxFamilia, then the family query fills it, and
// TabelaEdicao is opened after its afterOpen handler is in place. Without ModuloDados no
// connection is set and neither families nor options are read.
TEdicaoContaCorrente::TEdicaoContaCorrente(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoContaCorrente"));
    setWindowTitle(QStringLiteral("Conta Corrente: Edição"));
    if (ModuloDados)
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
    // The row is chosen by the :CHAVE parameter. Since all columns are selected, a box added to
    // the lists above needs no change in this query.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from conta"), QStringLiteral("where codconta=:CHAVE")});

    pgcPaginas = new QTabWidget(this);
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    // Returns the page together with its form layout. Every page made here has a QFormLayout, and
    // the static casts further down count on that.
    auto pagina = [this](const char *titulo) {
        auto *p = new QWidget(pgcPaginas);
        auto *l = new QFormLayout(p);
        pgcPaginas->addTab(p, QString::fromUtf8(titulo));
        return std::pair{p, l};
    };
    // Chooses the control for each column, first match wins: check box, family lookup, box with
    // "..." button, plain box. The parent and the layout come in separately, which lets the same
    // code fill the Bradesco group inside a page.
    auto preencher = [this](QWidget *p, QFormLayout *l, std::span<const TCampoDaPagina> campos) {
        for (const TCampoDaPagina &c : campos) {
            if (c.marcacao) {
                auto *m = new TDBCaixaMarcacao(QString::fromUtf8(c.legenda), p);
                m->setObjectName(QStringLiteral("chk") + QString::fromUtf8(c.coluna));
                m->Ligar(&dtsTabelaEdicao, QString::fromUtf8(c.coluna));
                l->addRow(QString(), m);
            } else if (QString::fromUtf8(c.coluna) == QString::fromUtf8("Família")) {
                // This is the one place that creates cbxFamilia, so the list for the Agenda page
                // must keep its "Família" row: the constructor fills and links the lookup later.
                cbxFamilia = new TDBEdicaoPesquisa(p);
                cbxFamilia->setObjectName(QStringLiteral("cbxFamilia"));
                cbxFamilia->DefinirDataSource(&dtsTabelaEdicao);
                cbxFamilia->DefinirDataField(QString::fromUtf8("Família"));
                cbxFamilia->DefinirLookupTable(&qryFamilia);
                cbxFamilia->LookupField = QString::fromUtf8("Família");
                cbxFamilia->Selected = {QString::fromUtf8("Família\t30\tFamília")};
                cbxFamilia->CanBeBlank = true;
                l->addRow(QString::fromUtf8(c.legenda), cbxFamilia);
            } else if (const QString coluna = QString::fromUtf8(c.coluna);
                       coluna == u"PastaIntercambio" || coluna == u"PastaIntercambioCobranca" || coluna == u"ArquivoCotas"
                       || EhRegraDeContabilizacao(coluna)) {
                // Box and button share one widget because a form row takes a single field. Its
                // margins are zero so that the box lines up with the plain ones above and below.
                auto *linha = new QWidget(p);
                auto *h = new QHBoxLayout(linha);
                h->setContentsMargins(0, 0, 0, 0);
                TDBEdicao *caixa = Campo(linha, c.coluna);
                h->addWidget(caixa, 1);
                auto *b = new QPushButton(QStringLiteral("..."), linha);
                b->setObjectName(QStringLiteral("btn") + coluna);
                b->setMaximumWidth(28);
                // Inside a dialog Qt treats push buttons as auto-default, and Enter typed in a box
                // could then press this one.
                b->setAutoDefault(false);
                if (EhRegraDeContabilizacao(coluna))
                    // the posting rule typed in the accounting's dialog, a fixed account only
                    connect(b, &QPushButton::clicked, this, [this, coluna] {
                        // The rule dialog needs a row to write into: a loaded one, or a new one
                        // still being inserted, for which the table may yet count as empty.
                        if (TabelaEdicao.isActive() && (!TabelaEdicao.isEmpty() || TabelaEdicao.state() == db::DatasetState::Insert))
                            EditarRegraDeContabilizacao(TabelaEdicao.fieldByName(coluna), RegraDoHost("TEdicaoContaCorrente"), this);
                    });
                else
                    connect(b, &QPushButton::clicked, this, [this, coluna] { EscolherCaminho(coluna); });
                h->addWidget(b);
                l->addRow(QString::fromUtf8(c.legenda), linha);
                // the caption leads to the box it names, not to the row around it
                if (auto *rotulo = qobject_cast<QLabel *>(l->labelForField(linha)))
                    rotulo->setBuddy(caixa);
            } else {
                TDBEdicao *e = Campo(p, c.coluna);
                l->addRow(QString::fromUtf8(c.legenda), e);
                // The two expression boxes are remembered so that a default-expression button can
                // be added to their pages once all pages are filled.
                if (QString::fromUtf8(c.coluna) == u"ExpressaoArqPagamento")
                    edtExpressaoPagamento = e;
                else if (QString::fromUtf8(c.coluna) == QString::fromUtf8("ExpressaoArqCobrança"))
                    edtExpressaoCobranca = e;
            }
        }
    };

    auto [principal, lPrincipal] = pagina("Principal");
    edtCodconta = new TDBChave(principal);
    edtCodconta->setObjectName(QStringLiteral("edtCodconta"));
    edtCodconta->DefinirDataSource(&dtsTabelaEdicao);
    edtCodconta->SearchField = QStringLiteral("CODCONTA");
    edtCodconta->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtCodconta->setMaximumWidth(90);
    lPrincipal->addRow(QString::fromUtf8("Código"), edtCodconta);
    preencher(principal, lPrincipal, kPrincipal);

    auto [pagamento, lPagamento] = pagina("Pagamento escritural");
    // The group and its boxes are built for every bank. AtualizarControles shows or hides the
    // group as a whole, so its fields stay bound even while it is out of sight.
    pnlBradesco = new QGroupBox(QStringLiteral("Bradesco"), pagamento);
    pnlBradesco->setObjectName(QStringLiteral("pnlBradesco"));
    auto *lBradesco = new QFormLayout(pnlBradesco);
    preencher(pnlBradesco, lBradesco, kCamposDoBradesco);
    lPagamento->addRow(pnlBradesco);
    preencher(pagamento, lPagamento, kPagamento);
    auto [cobranca, lCobranca] = pagina("Cobrança Bancária");
    preencher(cobranca, lCobranca, kCobranca);
    auto [desconto, lDesconto] = pagina("Desconto de duplicata");
    preencher(desconto, lDesconto, kDesconto);
    auto [agenda, lAgenda] = pagina("Agenda");
    preencher(agenda, lAgenda, kAgenda);
    auto [complemento, lComplemento] = pagina("Complemento");
    preencher(complemento, lComplemento, kComplemento);
    // The box's parent is the page itself, because the expression columns take the plain branch
    // above. Were they given a "..." button, the parent would be the row widget with its
    // horizontal layout, and the cast to QFormLayout would no longer hold.
    for (auto [botao, coluna] : {std::pair{edtExpressaoPagamento, "ExpressaoArqPagamento"}, std::pair{edtExpressaoCobranca, "ExpressaoArqCobrança"}}) {
        auto *padrao = new QPushButton(QStringLiteral("(Para buscar expressão padrão clique aqui ou tecle F2)"), botao->parentWidget());
        padrao->setFlat(true);
        const QString nome = QString::fromUtf8(coluna);
        connect(padrao, &QPushButton::clicked, this, [this, nome] { BuscarExpressaoPadrao(nome); });
        static_cast<QFormLayout *>(botao->parentWidget()->layout())->addRow(QString(), padrao);
    }
    // the designers of the file templates: report models in the designer, texts in the text editor
    struct TLink {
        QWidget *pagina;
        const char *legenda;
        const char *coluna;
        const char *titulo;
        bool modelo;
    };
    const TLink links[] = {
        {pagamento, "Editar modelo do arquivo de remessa", "ModeloPagamentoInt", "Modelo de pagamento", true},
        {pagamento, "Editar definição do formato do arquivo de retorno", "FormatoRetPagamentoInt",
         "Formato do arquivo de retorno de pagamento", false},
        {pagamento, "Editar tabela de códigos de erro do arquivo de retorno", "ErrosRetPagamentoInt",
         "Tabela de erros do arquivo de retorno de pagamento", false},
        {cobranca, "Editar modelo do arquivo de remessa", "ModeloCobrancaInt", "Modelo de cobrança", true},
        {cobranca, "Editar modelo do arquivo de remessa - Carnê", "ModeloCobrançaCarne", "Modelo de cobrança Carne ", true},
        {cobranca, "Editar definição do formato do arquivo de retorno", "FormatoRetCobrançaInt",
         "Formato do arquivo de retorno de cobrança", false},
        {cobranca, "Editar tabela de códigos de erro do arquivo de retorno", "ErrosRetCobrançaInt",
         "Tabela de erros do arquivo de retorno de cobrança", false}};
    // Starts hidden, since no record is loaded yet; AtualizarControles decides its visibility from
    // the state of the dataset and the content of ModeloCobrancaInt.
    lblSemModeloCobranca = new QLabel(QString::fromUtf8("O modelo do arquivo de remessa ainda não foi definido: sem ele a remessa não é gerada. "
                                                        "Clique em \"Editar modelo do arquivo de remessa\", ajuste o modelo padrão "
                                                        "ao leiaute do banco e salve."),
                                      cobranca);
    lblSemModeloCobranca->setObjectName(QStringLiteral("lblSemModeloCobranca"));
    lblSemModeloCobranca->setWordWrap(true);
    lblSemModeloCobranca->setStyleSheet(QStringLiteral("color: #b00000"));
    lblSemModeloCobranca->hide();
    static_cast<QFormLayout *>(cobranca->layout())->addRow(lblSemModeloCobranca);
    for (const TLink &l : links) {
        auto *link = new QPushButton(QString::fromUtf8(l.legenda), l.pagina);
        link->setObjectName(QStringLiteral("lnk") + QString::fromUtf8(l.coluna));
        link->setFlat(true);
        // The texts are copied into values that the click handler captures, because the links
        // array ends with the constructor while the buttons live on.
        const QString coluna = QString::fromUtf8(l.coluna), titulo = QString::fromUtf8(l.titulo);
        const bool modelo = l.modelo;
        connect(link, &QPushButton::clicked, this, [this, coluna, titulo, modelo] { EditarModelo(coluna, titulo, modelo); });
        static_cast<QFormLayout *>(l.pagina->layout())->addRow(QString(), link);
    }
    if (ModuloDados) {
        qryFamilia.setConnection(&ModuloDados->Empresa);
        qryFamilia.setLockType(db::LockType::ReadOnly);
    }
    qryFamilia.setSql(QString::fromUtf8("select distinct \"Família\" from CONTA where \"Família\" is not null order by 1"));
    if (ModuloDados) {
        qryFamilia.open();
        cbxFamilia->CarregarLista();
        MenuOpcoes.Opcoes.Ler();
    }
    MenuOpcoes.Tabela = QStringLiteral("CONTA");
    // Editing the list from the options menu raises the flag first; without it ReabrirFamilias
    // would return without reading anything.
    MenuOpcoes.DepoisDeEditar = [this](TDBEdicaoPesquisa *) {
        novaFamilia_ = true;
        ReabrirFamilias();
    };
    // Here the flag is only raised. The list is read again after the save, through AposIncluir,
    // AposAlterar or AposExcluir, when the new family is in the table.
    MenuOpcoes.Ligar({cbxFamilia}, [this](TDBEdicaoPesquisa *) { novaFamilia_ = true; });
    ppmOpcoesCampo = MenuOpcoes.ppmOpcoesCampo;
    opmNaoPermitirMaisOpcoes = MenuOpcoes.opmNaoPermitirMaisOpcoes;
    AreaCliente()->addWidget(pgcPaginas, 1);
    btnOK->hide();
    resize(620, 640);

    // Runs at each opening and starts with DoAfterOpen. Columns are looked up with findField, so
    // one that is absent simply goes without its handler instead of stopping the window.
    TabelaEdicao.afterOpen.set([this](db::Dataset &d) {
        DoAfterOpen(d);
        const std::pair<const char *, const QStringList *> expressoes[] = {
            {"ExpressaoArqPagamento", &VariaveisDoPagamento()}, {"ExpressaoArqCobrança", &VariaveisDaCobranca()}};
        for (const auto &[coluna, variaveis] : expressoes)
            if (db::Field *f = d.findField(QString::fromUtf8(coluna)))
                f->onValidate.set([variaveis](db::Field &campo) { ValidarExpressao(campo.asString(), *variaveis); });
        if (db::Field *cnpj = d.findField(QStringLiteral("CNPJPgtoEscritural")))
            cnpj->onValidate.set([](db::Field &campo) {
                if (!ValidarCNPJ(campo.asString()))
                    throw EErro(QString::fromUtf8("CNPJ para pagamento escritural é inválido"));
            });
        // Typing another bank number shows or hides the Bradesco group at once, without waiting
        // for the save.
        if (db::Field *banco = d.findField(QStringLiteral("NUMBANCO")))
            banco->onChange.set([this](db::Field &) { AtualizarControles(); });
        if (db::Field *modelo = d.findField(QStringLiteral("ModeloCobrancaInt")))
            modelo->onChange.set([this](db::Field &) { AtualizarControles(); });
        // The mask repeats one "c" for each character of the column, so a size of 6 gives
        // ">cccccc". Numeric columns are left without a mask.
        for (const char *c : {"NUMAGENCIA", "CONTA"})
            if (db::Field *f = d.findField(QString::fromLatin1(c)); f && f->isStringType())
                f->setEditMask(QStringLiteral(">") + QString(f->size(), u'c'));
    });
    CarregarControlesDados(this);
    TabelaEdicao.open();
    Inicializar();
    edtCodconta->setFocus();
}

// Overwrites whatever the column holds. When the database declares no default, the empty text is
// written as well, which clears the expression.
void TEdicaoContaCorrente::BuscarExpressaoPadrao(const QString &coluna)
{
    if (!ModuloDados || !TabelaEdicao.isActive())
        return;
    const QString padrao = ExpressaoPadrao(coluna);
    if (TabelaEdicao.state() == db::DatasetState::Browse)
        TabelaEdicao.edit();
    TabelaEdicao.fieldByName(coluna).setValue(padrao);
}

// Worked example: the default ('[Data]+''.REM''') loses its parentheses, then the outer quotes,
// leaving [Data]+''.REM''; halving the doubled quotes gives [Data]+'.REM'.
QString TEdicaoContaCorrente::ExpressaoPadrao(const QString &coluna)
{
    if (!ModuloDados)
        return {};
    QString padrao = ModuloDados->ObterValorPadraoColuna(QStringLiteral("CONTA"), coluna).trimmed();
    // the metadata gives the default in parentheses and quotes, inner quotes doubled
    while (padrao.startsWith(u'(') && padrao.endsWith(u')'))
        padrao = padrao.mid(1, padrao.size() - 2).trimmed();
    // A lone quote both starts and ends with the same character; the length test keeps it from
    // being taken for a quoted text.
    if (padrao.size() >= 2 && padrao.startsWith(u'\'') && padrao.endsWith(u'\''))
        padrao = padrao.mid(1, padrao.size() - 2);
    padrao.replace(QStringLiteral("''"), QStringLiteral("'"));
    return padrao;
}

// Returns early while the group is not built or the dataset is closed. The bank number is read as
// text and must be a whole number: "237" and " 237 " show the group, while "237-2" fails to
// convert and hides it.
void TEdicaoContaCorrente::AtualizarControles()
{
    TEdicaoBase::AtualizarControles();
    if (!pnlBradesco || !TabelaEdicao.isActive())
        return;
    const db::Field *banco = TabelaEdicao.findField(QStringLiteral("NUMBANCO"));
    bool numero = false;
    const int codigo = banco ? banco->asString().trimmed().toInt(&numero) : 0;
    pnlBradesco->setVisible(numero && codigo == kNumeroDoBradesco);
    if (lblSemModeloCobranca) {
        const db::Field *modelo = TabelaEdicao.findField(QStringLiteral("ModeloCobrancaInt"));
        // An empty table being browsed has no account to warn about, whereas a new account being
        // typed does count as a record.
        const bool registro = TabelaEdicao.state() != db::DatasetState::Browse || !TabelaEdicao.isEmpty();
        // A model made of blanks alone counts as not defined, the same as null. If the column is
        // not in the dataset, the warning stays hidden.
        lblSemModeloCobranca->setVisible(registro && modelo && (modelo->isNull() || modelo->asBytes().trimmed().isEmpty()));
    }
}

// Opens the editor that fits the column. For a report model, dados owns the datasets offered to
// the designer; the designer receives a bare pointer, so the object has to stay alive until
// EditarModeloFr2 returns. Only the collection models bring a standard layout; the payment model
// passes an empty one.
void TEdicaoContaCorrente::EditarModelo(const QString &coluna, const QString &titulo, bool modelo)
{
    if (!TabelaEdicao.isActive())
        return;
    TAmpulheta ampulheta;
    if (modelo) {
        // each model is laid out over the datasets its generator fills
        std::unique_ptr<TVisualizacaoDeRelatorio> dados;
        const bool carne = coluna == QString::fromUtf8("ModeloCobrançaCarne");
        if ((carne || coluna == u"ModeloCobrancaInt") && TabelaEdicao.connection())
            dados = std::make_unique<TModeloDeCobrancaVisualizacao>(this, *TabelaEdicao.connection(),
                                                                    TabelaEdicao.fieldByName(QStringLiteral("CODCONTA")).asInteger(), 0, carne);
        else if (coluna == u"ModeloPagamentoInt")
            dados = std::make_unique<TPgtoEscrituralGerar>(this);
        // a new model starts from the standard record kinds, not from an empty page
        QByteArray padrao;
        if (carne || coluna == u"ModeloCobrancaInt")
            padrao = ModeloPadraoDeCobranca(carne);
        EditarModeloFr2(TabelaEdicao.fieldByName(coluna), titulo, dados.get(), padrao);
        // The warning about the undefined collection model is re-evaluated as soon as the designer
        // returns.
        AtualizarControles();
    } else
        EditarTextoFTO(TabelaEdicao.fieldByName(coluna), titulo);
}

// The last argument names the key by its alias in the query, "Código", not by the column CodConta.
// Changing the alias in the select means changing it there too.
void TEdicaoContaCorrente::LocalizarRegistro()
{
    TEdicaoTabelaEmGrid &grade = ObterEdicaoTabelaEmGrid();
    grade.Encerrar();
    grade.Consulta = QString::fromUtf8("select CodConta as Código, NomeBanco as [Nome do Banco], NomAgencia as [Nome da Agência],"
                                       "NumBanco as Banco, NumAgencia as Agência, Conta, Filial from conta");
    grade.Editar(QString(), edtCodconta, QStringLiteral("Conta corrente: Localizar"), QString::fromUtf8("Código"));
}

void AbrirEdicaoContaCorrente(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    QPointer<TEdicaoContaCorrente> form = new TEdicaoContaCorrente(ui::mainWindow(), std::move(solicitante));
    MostrarForm(form);
}

// Saves in three steps: Parametros.Separar, the inherited save, Parametros.Gravar. A refusal in
// the first step returns before the inherited save is called, so the account is not saved in part.
void TEdicaoContaCorrente::GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar)
{
    // text still in a control reaches its field before the columns are looked at
    if (TabelaEdicao.state() == db::DatasetState::Edit || TabelaEdicao.state() == db::DatasetState::Insert)
        dtsTabelaEdicao.notifyUpdateData();
    QString recusa;
    // The reason goes into mensagem even when mostrarErros is false, so a caller that suppresses
    // message boxes still learns why nothing was saved.
    if (!Parametros.Separar(TabelaEdicao, recusa)) {
        mensagem = recusa;
        if (mostrarErros)
            MensagemAdvertencia(recusa);
        return;
    }
    TEdicaoBase::GravarRegistro(mostrarErros, mensagem, chave, restaurar);
    // Gravar is told through Gravou() how the inherited save ended. Its exception stops here and
    // reaches the caller as text in mensagem, so a caller must look at the message and not wait
    // for a throw.
    try {
        Parametros.Gravar(TabelaEdicao, Gravou());
    } catch (const std::exception &e) {
        mensagem = QString::fromUtf8(e.what());
        if (mostrarErros)
            MostrarExcecaoNucleo(this, e, QStringLiteral("TEdicaoContaCorrente::GravarRegistro"));
    }
}
