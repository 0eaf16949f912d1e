/*
 * Runs the desk that lists the fiscal documents received by one branch, fetches new ones, answers
 * them and imports them. The code in edtFilial selects the branch record in qryFilial, whose
 * opening refreshes the last NSU and the proxy data, and it is also the parameter of the list in
 * qryPesquisa. A row action takes its values from the list's current record and calls a service
 * function; if that can change the row, the list is reloaded before the messages are written.
 * Enabled buttons and row colours both come from a LinhaDoDFe, one read from the current record,
 * the other from the grid row being painted.
 */
#include "dfe/balcao/BuscaDFe.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/SegredosDaFilial.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "dfe/distribuicao/ManifestacaoDFe.h"
#include "dfe/importacao/ImportacaoNFe.h"
#include "nfe/balcao/CertificadoDoBalcao.h"
#include "nfe/servico/CertificadoNFe.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/WidgetEvents.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace dfe {

namespace {

// A column that is absent, null or blank gives the same empty string, so callers need one test
// only. Trimming also removes the padding of fixed-width columns, which would spoil comparisons
// such as the one with "Normal".
QString Texto(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// The list: the branch's rows with the document that carries each key (a payable first) and the
// status as a word; {filtro} takes the boxes' conditions.
const char *const kSqlDaLista =
    "select d.*, coalesce((select min(p.NUMINT) from DOCPAG p where p.ChaveNFE = d.Chave), "
    "(select min(r.NUMINT) from DOCREC r where r.ChaveNFEEntrada = d.Chave)) as Numint, "
    "coalesce((select max(p.Tipo) from DOCPAG p where p.ChaveNFE = d.Chave), "
    "(select max(r.Tipo) from DOCREC r where r.ChaveNFEEntrada = d.Chave)) as Tipo, "
    "case coalesce(d.Status, 'A') when 'C' then 'Cancelado' when 'D' then 'Denegado' else 'Autorizado' end as [Situação] "
    "from DFe d where d.Filial = :Filial";

// Tabs split each entry; the first part names a field of kSqlDaLista and the last is its heading,
// so Numint appears as Interno. LinhaDaGrade looks up NSU, Situação, Ciencia, CienciaConfirmada
// and Numint by these names, so a renamed field has to be changed in the query, here and there.
const QStringList kColunas{
    QStringLiteral("NSU\t10\tNSU"),
    QStringLiteral("Modelo\t4\tModelo"),
    QString::fromUtf8("Emissão\t10\tEmissão"),
    QStringLiteral("Chave\t44\tChave"),
    QStringLiteral("CNPJ\t14\tCNPJ"),
    QStringLiteral("Nome\t30\tNome"),
    QStringLiteral("Valor\t12\tValor"),
    QString::fromUtf8("Ciencia\t6\tCiencia"),
    QString::fromUtf8("CienciaConfirmada\t8\tCiência Confirmada"),
    QStringLiteral("Finalidade\t12\tFinalidade"),
    QString::fromUtf8("Situação\t10\tSituação"),
    QStringLiteral("Tipo\t16\tTipo"),
    QStringLiteral("Numint\t10\tInterno"),
};


// Builds one colour sample of the legend. The colours go into the style sheet as text through
// name(), background first and text second, and dono owns the label.
QLabel *Legenda(QWidget *dono, const ItemDaLegenda &i)
{
    auto *l = new QLabel(QString::fromUtf8(i.Legenda), dono);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; padding: 1px 4px; }").arg(i.Fundo.name(), i.Texto.name()));
    return l;
}

} // namespace

TBuscaDFe::TBuscaDFe(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : nfe::TBalcaoDoLote(dono, false, std::move(solicitante))
{
    // Checked before anything is built, because the queries below are bound to the connections of
    // ModuloDados.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    setObjectName(QStringLiteral("BuscaDFe"));
    // The window is created with new in AbrirBuscaDFe and nobody there keeps the pointer, so it
    // has to free itself on closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // A ServicoDFe without a certificate is enough to ask for the version shown in the title.
    setWindowTitle(QString::fromUtf8("Consulta Documentos Fiscais Emitidos por Terceiros - Versão ") + ServicoDFe().Versao());

    auto *coluna = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    coluna->addLayout(topo);
    auto *esquerda = new QGridLayout;
    topo->addLayout(esquerda);
    edtFilial = new QLineEdit(this);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setMaxLength(3);
    edtFilial->setMaximumWidth(60);
    cbxFilial = new QComboBox(this);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
    auto *rotuloFilial = new QLabel(QStringLiteral("Filial"), this);
    rotuloFilial->setBuddy(edtFilial);
    esquerda->addWidget(rotuloFilial, 0, 0);
    esquerda->addWidget(edtFilial, 0, 1);
    esquerda->addWidget(cbxFilial, 0, 2, 1, 2);
    lblCertificado = nfe::LigacaoDoBalcao(this, "lblCertificado", QStringLiteral("Certificado digital"));
    lblCertificado->setToolTip(QStringLiteral("Selecionar Certificado Digital"));
    edtCertificado = new QLineEdit(this);
    edtCertificado->setObjectName(QStringLiteral("edtCertificado"));
    esquerda->addWidget(lblCertificado, 1, 0);
    esquerda->addWidget(edtCertificado, 1, 1, 1, 3);
    cbxProxy = new QCheckBox(QStringLiteral("Usar Proxy"), this);
    cbxProxy->setObjectName(QStringLiteral("cbxProxy"));
    btnPesquisar = BotaoDoBalcao("btnPesquisar", QStringLiteral("Pesquisar"));
    esquerda->addWidget(cbxProxy, 2, 0, 1, 2);
    esquerda->addWidget(btnPesquisar, 2, 2, 1, 2);

    auto *filtros = new QVBoxLayout;
    topo->addLayout(filtros);
    // The object name given here also becomes the key under which the box is remembered (name plus
    // ".Checked"), so renaming a box loses its saved state.
    const auto caixa = [this, filtros](const char *nome, const char *texto) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), this);
        c->setObjectName(QString::fromLatin1(nome));
        filtros->addWidget(c);
        return c;
    };
    cbxNaoLancadas = caixa("cbxNaoLancadas", "Apenas notas não lançadas no sistema");
    cbxSemCiencia = caixa("cbxSemCiencia", "Apenas notas sem ciência enviada");
    cbxNaoCanceladas = caixa("cbxNaoCanceladas", "Não mostrar canceladas");
    cbx90Dias = caixa("cbx90Dias", "Apenas NSU dos últimos 90 dias");

    auto *nsu = new QGridLayout;
    topo->addLayout(nsu);
    cbxUltNSU = new QCheckBox(QString::fromUtf8("Definir último NSU"), this);
    cbxUltNSU->setObjectName(QStringLiteral("cbxUltNSU"));
    edtUltNSU = new QLineEdit(this);
    edtUltNSU->setObjectName(QStringLiteral("edtUltNSU"));
    // Stays closed to typing until cbxUltNSU is ticked; until then it only shows the number stored
    // for the branch.
    edtUltNSU->setEnabled(false);
    btnBuscaResultado = BotaoDoBalcao("btnBuscaResultado", QStringLiteral("Buscar novos documentos"));
    nsu->addWidget(cbxUltNSU, 0, 0);
    nsu->addWidget(edtUltNSU, 1, 0);
    nsu->addWidget(btnBuscaResultado, 2, 0);

    auto *legenda = new QGridLayout;
    topo->addLayout(legenda);
    int n = 0;
    for (const ItemDaLegenda &i : LegendaDasCores()) {
        // Fills the legend downwards in columns of three: the fifth item, n = 4, goes to row 1,
        // column 1.
        legenda->addWidget(Legenda(this, i), n % 3, n / 3);
        ++n;
    }
    topo->addStretch();

    MontarListaEResultado(coluna, kColunas)->addStretch();

    auto *baixo = new QHBoxLayout;
    coluna->addLayout(baixo);
    lblHomologacao = new QLabel(QString::fromUtf8("AMBIENTE DE HOMOLOGAÇÃO"), this);
    lblHomologacao->setObjectName(QStringLiteral("lblHomologacao"));
    lblHomologacao->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    baixo->addWidget(lblHomologacao);
    btnDesconhecimento = BotaoDoBalcao("btnDesconhecimento", QStringLiteral("Desconhecimento do documento"));
    btnDesconhecimento->setStyleSheet(QStringLiteral("QPushButton { color: red; }"));
    btnCiencia = BotaoDoBalcao("btnCiencia", QString::fromUtf8("Enviar ciência do documento"));
    btnChecarCiencia = BotaoDoBalcao("btnChecarCiencia", QString::fromUtf8("Checar Ciência"));
    btnBuscarNFe = BotaoDoBalcao("btnBuscarNFe", QStringLiteral("Buscar NFe"));
    btnSalvar = BotaoDoBalcao("btnSalvar", QStringLiteral("Salvar XML NFe"));
    for (QPushButton *b : {btnDesconhecimento, btnCiencia, btnChecarCiencia, btnBuscarNFe, btnSalvar})
        baixo->addWidget(b);

    // the import area, shown for a row whose XML is here and no document carries it yet
    pnlImportacao = new QWidget(this);
    pnlImportacao->setObjectName(QStringLiteral("pnlImportacao"));
    auto *importacao = new QHBoxLayout(pnlImportacao);
    importacao->setContentsMargins(0, 0, 0, 0);
    rdbTipo = new QGroupBox(QStringLiteral("Tipo a ser importado"), pnlImportacao);
    rdbTipo->setObjectName(QStringLiteral("rdbTipo"));
    grpTipo = new QButtonGroup(rdbTipo);
    auto *tipos = new QGridLayout(rdbTipo);
    for (int i = 0; i < 4; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(TiposDaImportacao()[i].Item), rdbTipo);
        // The button's id is its index in TiposDaImportacao(). The import turns it back into a
        // type through TipoDaImportacaoDe, and rdbTipoClick tests it, so the order of that table
        // matters.
        grpTipo->addButton(r, i);
        tipos->addWidget(r, i % 2, i / 2);
    }
    // One type is checked from the start, so checkedId() has a valid id even if the operator never
    // touches the group.
    grpTipo->button(0)->setChecked(true);
    importacao->addWidget(rdbTipo);
    auto *local = new QGridLayout;
    importacao->addLayout(local);
    edtLocal = new QLineEdit(pnlImportacao);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    edtLocal->setMaximumWidth(60);
    cbxLocal = new QComboBox(pnlImportacao);
    cbxLocal->setObjectName(QStringLiteral("cbxLocal"));
    auto *rotuloLocal = new QLabel(QStringLiteral("Local"), pnlImportacao);
    rotuloLocal->setBuddy(edtLocal);
    edtAplicacao = new QComboBox(pnlImportacao);
    edtAplicacao->setObjectName(QStringLiteral("edtAplicacao"));
    // The import sends the current text, not the index, so an application typed by hand is
    // accepted as well.
    edtAplicacao->setEditable(true);
    for (const char *a : AplicacoesDaImportacao())
        edtAplicacao->addItem(QString::fromUtf8(a));
    edtAplicacao->setCurrentIndex(2);
    auto *rotuloAplicacao = new QLabel(QString::fromUtf8("Aplicação"), pnlImportacao);
    rotuloAplicacao->setBuddy(edtAplicacao);
    local->addWidget(rotuloLocal, 0, 0);
    local->addWidget(edtLocal, 0, 1);
    local->addWidget(cbxLocal, 0, 2);
    local->addWidget(rotuloAplicacao, 1, 0);
    local->addWidget(edtAplicacao, 1, 1, 1, 2);
    btnImportar = BotaoDoBalcao("btnImportar", QStringLiteral("Importar NFe"));
    // Moved into the panel so that it appears and disappears with the import area, which
    // AtualizarControles shows or hides.
    btnImportar->setParent(pnlImportacao);
    importacao->addWidget(btnImportar);
    baixo->addWidget(pnlImportacao);
    baixo->addStretch();
    btnFechar = BotaoDoBalcao("btnFechar", QStringLiteral("Fechar"));
    baixo->addWidget(btnFechar);

    qryFilial.setConnection(&ModuloDados->EmpresaAdm);
    qryFilial.setLockType(db::LockType::ReadOnly);
    qryFilial.setSql(QStringLiteral("select * from FILIAL where FILIAL = :Filial"));
    // Hooked to the opening itself, so whichever method reopens the branch record gets the NSU and
    // proxy fields refreshed without asking for it.
    qryFilial.afterOpen.set([this](db::Dataset &) { CarregarFilial(); });
    qryPesquisa.setConnection(&ModuloDados->Empresa);
    CarregarFiliais();

    // Wraps a slot so that its errors are handled by Protegido under the given handler name. Qt
    // does not support exceptions that leave a slot and cross its signal dispatch.
    const auto protegido = [this](const char *nome, auto &&f) { return Protegido(this, QString::fromLatin1(nome), std::forward<decltype(f)>(f)); };
    // activated is emitted only for the operator's choice, not for setCurrentIndex, so this
    // handler and the textChanged one below do not call each other in a circle. setText does not
    // emit editingFinished, which is why edtFilialExit is called by hand.
    connect(cbxFilial, &QComboBox::activated, this, protegido("TBuscaDFe::edtFilialExit", [this](int i) {
                edtFilial->setText(cbxFilial->itemData(i).toString());
                edtFilialExit();
            }));
    // Keeps the combo in step while the code is typed. An unknown or half-typed code is not found,
    // findData returns -1 and the combo goes blank.
    connect(edtFilial, &QLineEdit::textChanged, this, [this](const QString &t) { cbxFilial->setCurrentIndex(cbxFilial->findData(t.trimmed())); });
    connect(edtFilial, &QLineEdit::editingFinished, this, protegido("TBuscaDFe::edtFilialExit", [this] { edtFilialExit(); }));
    connect(cbxLocal, &QComboBox::activated, this, [this](int i) { edtLocal->setText(cbxLocal->itemData(i).toString()); });
    connect(edtLocal, &QLineEdit::textChanged, this, [this](const QString &t) { cbxLocal->setCurrentIndex(cbxLocal->findData(t.trimmed())); });
    connect(lblCertificado, &QLabel::linkActivated, this, protegido("TBuscaDFe::lblCertificadoClick", [this] { lblCertificadoClick(); }));
    // clicked, unlike toggled, is not emitted by setChecked, so cbxProxyClick can untick its own
    // box without being called again.
    connect(cbxProxy, &QCheckBox::clicked, this, protegido("TBuscaDFe::cbxProxyClick", [this] { cbxProxyClick(); }));
    connect(cbxUltNSU, &QCheckBox::clicked, this, protegido("TBuscaDFe::cbxUltNSUClick", [this] { cbxUltNSUClick(); }));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("TBuscaDFe::btnPesquisarClick", [this] { btnPesquisarDFeClick(); }));
    connect(btnBuscaResultado, &QPushButton::clicked, this, protegido("TBuscaDFe::btnBuscaResultadoClick", [this] { btnBuscaResultadoClick(); }));
    connect(btnCiencia, &QPushButton::clicked, this, protegido("TBuscaDFe::btnCienciaClick", [this] { btnCienciaClick(); }));
    connect(btnDesconhecimento, &QPushButton::clicked, this,
            protegido("TBuscaDFe::btnDesconhecimentoClick", [this] { btnDesconhecimentoClick(); }));
    connect(btnChecarCiencia, &QPushButton::clicked, this, protegido("TBuscaDFe::btnChecarCienciaClick", [this] { btnChecarCienciaClick(); }));
    connect(btnBuscarNFe, &QPushButton::clicked, this, protegido("TBuscaDFe::btnBuscarNFeClick", [this] { btnBuscarNFeClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, protegido("TBuscaDFe::btnSalvarClick", [this] { btnSalvarClick(); }));
    connect(btnImportar, &QPushButton::clicked, this, protegido("TBuscaDFe::btnImportarClick", [this] { btnImportarClick(); }));
    connect(grpTipo, &QButtonGroup::idClicked, this, [this](int) { rdbTipoClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    ui::events(grdDocumentos).onCalcCellColors.set([this](QWidget *, db::Field *, bool realcada, QFont &fonte, QColor &texto, QBrush &fundo) {
        // each row by its own values: the current record is only the row the cursor is on
        const CoresDaLinha c = CoresDe(LinhaDaGrade(grdDocumentos->colouringRow()));
        fonte.setBold(true);
        // A highlighted row takes its own text colour, but its background changes only when a
        // valid FundoRealcado is given; otherwise the normal background stays.
        texto = realcada ? c.TextoRealcado : c.Texto;
        fundo = QBrush(realcada && c.FundoRealcado.isValid() ? c.FundoRealcado : c.Fundo);
    });

    // the list's moves only update the actions: the result panes keep what the last call said
    LigarListaEMemorias({edtFilial, edtCertificado, edtLocal}, false);
    // cbxUltNSU is left out of this list on purpose of effect: its tick is not remembered here,
    // and the NSU box follows the branch record when it is off.
    for (QCheckBox *c : {cbxProxy, cbxSemCiencia, cbxNaoLancadas, cbxNaoCanceladas, cbx90Dias})
        MemoriaLocal.addBoolean(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool b) { c->setChecked(b); });
    // The index is kept as text and checked on the way back: a value that is no number, is
    // negative or lies past the end of the list leaves the present choice alone.
    MemoriaLocal.addText(QStringLiteral("edtAplicacao.ItemIndex"), [this] { return QString::number(edtAplicacao->currentIndex()); },
                         [this](const QString &t) {
                             bool ok = false;
                             const int i = t.toInt(&ok);
                             if (ok && i >= 0 && i < edtAplicacao->count())
                                 edtAplicacao->setCurrentIndex(i);
                         });
    // An unknown id has no button and is ignored. The ok test is needed because text that is no
    // number converts to 0, which would otherwise select the first type.
    MemoriaLocal.addText(QStringLiteral("rdbTipo.ItemIndex"), [this] { return QString::number(grpTipo->checkedId()); },
                         [this](const QString &t) {
                             bool ok = false;
                             if (QAbstractButton *b = grpTipo->button(t.toInt(&ok)); ok && b)
                                 b->setChecked(true);
                         });
    Resultado({});
    AtualizarControles();
    rdbTipoClick();
    InicializarCustomizacao();
}

TBuscaDFe::~TBuscaDFe()
{
    // The list's links and the afterOpen handler, which captures this window, are dropped before
    // the members are destroyed, so no dataset event can reach a half-destroyed desk.
    DesligarLista();
    qryFilial.afterOpen.clear();
}

void TBuscaDFe::FormClose(TAcaoFechamento &acao)
{
    // the desk keeps no filter or period of the operator's: its boxes are kept with the window
    TJanela::FormClose(acao);
}

// Each item shows the description and carries the trimmed code as its data. The code box and the
// combo are matched through that data, so both sides have to be trimmed.
void TBuscaDFe::CarregarFiliais()
{
    db::Dataset d;
    d.setConnection(&ModuloDados->EmpresaAdm);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select filial, descfil from FILIAL order by descfil"));
    d.open();
    for (; !d.eof(); d.next())
        cbxFilial->addItem(d.field(1).asString().trimmed(), d.field(0).asString().trimmed());
    // A combo selects its first item as soon as one is added; -1 undoes that, so no branch looks
    // chosen before a code is given.
    cbxFilial->setCurrentIndex(-1);
}

// Rebuilds the list for the branch in edtFilial. A row with code 01 and description Depósito is
// shown as "Depósito (01)" with 01 as its data. The code in edtLocal is then selected again, or
// nothing if this branch does not have it.
void TBuscaDFe::CarregarLocais()
{
    cbxLocal->clear();
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select LOCAL, DESCLOC from LOCAL where FILIAL = :Filial order by DESCLOC"));
    d.paramByName(QStringLiteral("Filial")).setValue(edtFilial->text().trimmed());
    d.open();
    for (; !d.eof(); d.next())
        cbxLocal->addItem(d.field(1).asString().trimmed() + QStringLiteral(" (") + d.field(0).asString().trimmed() + u')',
                          d.field(0).asString().trimmed());
    cbxLocal->setCurrentIndex(cbxLocal->findData(edtLocal->text().trimmed()));
}

// Runs after each opening of qryFilial and also by hand when a box is unticked. It copes with a
// closed or empty query: the NSU box is then emptied and no proxy is set.
void TBuscaDFe::CarregarFilial()
{
    const bool tem = qryFilial.isActive() && !qryFilial.isEmpty();
    // While the operator defines the last NSU, reopening the branch must not overwrite what was
    // typed.
    if (!cbxUltNSU->isChecked())
        edtUltNSU->setText(tem ? Texto(qryFilial, "ultNSURecebido") : QString());
    // Cleared first, so that an unticked box or an unknown branch never leaves the previous
    // branch's proxy in use.
    proxyEndereco_.clear();
    proxyUsuario_.clear();
    proxySenha_.clear();
    if (tem && cbxProxy->isChecked()) {
        // Server and port are joined into one address, for instance "proxy:3128". The password is
        // read through LerSegredoDaFilial and not from the open record like the user name.
        proxyEndereco_ = Texto(qryFilial, "ServidorProxy") + u':' + Texto(qryFilial, "PortaProxy");
        proxyUsuario_ = Texto(qryFilial, "UsuárioProxy");
        proxySenha_ = LerSegredoDaFilial(ModuloDados->Empresa, edtFilial->text().trimmed(), QString::fromUtf8("SenhaProxy"));
    }
}

void TBuscaDFe::AoRestaurarFilial()
{
    CarregarLocais();
    lblHomologacao->hide();
}

// Applies a new branch code: the record is reopened first, then the places of that branch are
// loaded. A place code belongs to its branch, so it is kept only if the new branch has it too; 02
// survives a change of branch only when the new list contains 02.
void TBuscaDFe::edtFilialExit()
{
    TAmpulheta ampulheta;
    ReabrirFilial();
    const QString local = edtLocal->text();
    CarregarLocais();
    if (cbxLocal->findData(local.trimmed()) < 0)
        edtLocal->clear();
    lblHomologacao->hide();
}

// The current certificate of the branch, or an empty string without a branch record, is offered to
// the choice together with the text in the box. The outcome line is shown in either case, while an
// empty Titular leaves the box as it was.
void TBuscaDFe::lblCertificadoClick()
{
    Resultado({});
    const bool comFilial = qryFilial.isActive() && !qryFilial.isEmpty();
    const nfe::EscolhaDoCertificado e =
        nfe::EscolherCertificadoDaFilial(ModuloDados->Empresa, edtFilial->text(), comFilial ? Texto(qryFilial, "CertificadoDigital") : QString(),
                                         edtCertificado->text());
    Resultado({e.Linha});
    if (!e.Titular.isEmpty())
        edtCertificado->setText(e.Titular);
}

void TBuscaDFe::cbxProxyClick()
{
    ReabrirFilial();
    // The order of the tests matters: the fields are read only when the query is open and has a
    // row. On refusal the box is unticked before CarregarFilial runs again, which clears the proxy
    // data that the reopening above had loaded with the box still ticked.
    if (cbxProxy->isChecked() && (!qryFilial.isActive() || qryFilial.isEmpty() || qryFilial.fieldByName(QStringLiteral("ServidorProxy")).isNull()
                                  || qryFilial.fieldByName(QStringLiteral("PortaProxy")).isNull())) {
        MensagemErro(QStringLiteral("Os campos Servidor e Porta do Proxy devem estar preenchidos na tabela Filial"));
        cbxProxy->setChecked(false);
        CarregarFilial();
    }
}

void TBuscaDFe::cbxUltNSUClick()
{
    edtUltNSU->setEnabled(cbxUltNSU->isChecked());
    // Unticking drops the typed number and brings back the one stored for the branch.
    if (!cbxUltNSU->isChecked())
        CarregarFilial();
}

QString TBuscaDFe::SqlDaLista(const QString &condicao, const QString &ordem) const
{
    // The base query ends in an open where clause, so condicao has to be empty or start with "
    // and".
    return QString::fromUtf8(kSqlDaLista) + condicao + u' ' + ordem;
}

// The order asked for is ignored; the list is sorted by NSU.
QString TBuscaDFe::OrdemDaLista(const QString &) const { return QStringLiteral("order by d.NSU"); }

void TBuscaDFe::ParametrosDaLista(db::Dataset &lista, bool vazia)
{
    // For an empty list the branch is set to an empty string, so the query can open with its
    // columns without naming the operator's branch.
    lista.paramByName(QStringLiteral("Filial")).setValue(vazia ? QString() : edtFilial->text().trimmed());
    // Limite exists only when the 90-day condition is in the query, hence findParam and the test.
    // The limit counts from the server's date and starts at midnight, so 31 March of a leap year
    // gives 1 January at 00:00.
    if (db::Param *p = lista.findParam(QStringLiteral("Limite")))
        p->setValue(ModuloDados->ObterDataServidor().addDays(-90).startOfDay());
}

QString TBuscaDFe::TituloDaListagem() const { return QString::fromUtf8("Documentos fiscais emitidos por terceiros"); }

// Ticked boxes add conditions that all have to hold, and the list is then opened with new SQL. The
// text is kept in condicoes_, because btnBuscaResultadoClick builds the same query from it when
// the list is not open.
void TBuscaDFe::btnPesquisarDFeClick()
{
    if (edtFilial->text().trimmed().isEmpty())
        throw EErro(QStringLiteral("É preciso informar a filial"));
    TAmpulheta ampulheta;
    ReabrirFilial();
    QString c;
    if (cbxNaoLancadas->isChecked())
        c += QStringLiteral(" and not exists (select 1 from DOCPAG p where p.ChaveNFE = d.Chave)");
    // A null Ciencia counts as 'N', so a document that was never answered is listed.
    if (cbxSemCiencia->isChecked())
        c += QStringLiteral(" and coalesce(d.Ciencia, 'N') = 'N'");
    // Keeps status 'A' or null, which leaves out the 'D' rows as well as the 'C' ones.
    if (cbxNaoCanceladas->isChecked())
        c += QStringLiteral(" and coalesce(d.Status, 'A') = 'A'");
    if (cbx90Dias->isChecked())
        c += QString::fromUtf8(" and d.[Emissão] >= :Limite");
    condicoes_ = c;
    // The flag is up while the list is closed and opened again; the buttons are then updated once,
    // from the finished list.
    reabrindo_ = true;
    qryPesquisa.close();
    qryPesquisa.setSql(SqlDaLista(condicoes_, OrdemDaLista({})));
    ParametrosDaLista(qryPesquisa, false);
    qryPesquisa.open();
    // The format is set after open() because it belongs to the field object found in the opened
    // list.
    if (db::Field *f = qryPesquisa.findField(QStringLiteral("Valor")))
        f->setDisplayFormat(QStringLiteral("#,0.00"));
    reabrindo_ = false;
    AtualizarControles();
}

// Takes the values from the current record of the query. With the list closed or empty the default
// LinhaDoDFe is returned, and BotoesDaLinha gets to decide on that.
LinhaDoDFe TBuscaDFe::LinhaSelecionada() const
{
    LinhaDoDFe l;
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return l;
    l.Existe = true;
    l.NSU = nfe::InteiroDaLinha(qryPesquisa, "NSU");
    l.Status = Texto(qryPesquisa, "Status");
    l.Ciencia = Texto(qryPesquisa, "Ciencia");
    l.CienciaConfirmada = Texto(qryPesquisa, "CienciaConfirmada");
    l.TemXML = !Texto(qryPesquisa, "XML").isEmpty();
    l.Numint = nfe::InteiroDaLinha(qryPesquisa, "Numint");
    return l;
}

// Reads a painted row through the grid's model without moving the cursor. TemXML is not filled
// here, so code that needs it has to use LinhaSelecionada. A row number outside the model falls
// back to the current record.
LinhaDoDFe TBuscaDFe::LinhaDaGrade(int linha) const
{
    LinhaDoDFe l;
    const ui::DatasetModel *m = grdDocumentos->datasetModel();
    if (!m || linha < 0 || linha >= m->rowCount())
        return LinhaSelecionada();
    const auto valor = [&](const QString &nome) {
        const int coluna = m->columnOf(nome);
        // A column missing from the grid gives an empty QVariant, which reads as 0 or as an empty
        // string below.
        return coluna < 0 ? QVariant() : m->index(linha, coluna).data(ui::DatasetModel::FieldValueRole);
    };
    l.Existe = true;
    l.NSU = valor(QStringLiteral("NSU")).toLongLong();
    // the list shows the status only as its situation
    const QString situacao = valor(QString::fromUtf8("Situação")).toString().trimmed();
    // Turns the word made by the query back into its code: "Cancelado" gives C, "Denegado" gives D
    // and anything else gives A, just as the query shows other statuses as "Autorizado".
    l.Status = situacao == u"Cancelado" ? QStringLiteral("C") : situacao == u"Denegado" ? QStringLiteral("D") : QStringLiteral("A");
    l.Ciencia = valor(QStringLiteral("Ciencia")).toString();
    l.CienciaConfirmada = valor(QStringLiteral("CienciaConfirmada")).toString();
    l.Numint = valor(QStringLiteral("Numint")).toLongLong();
    return l;
}

// Maps an action to its button. An action without one gives null, which AtualizarControles skips.
QWidget *TBuscaDFe::WidgetDaAcao(AcaoDoDFe a) const
{
    switch (a) {
    case AcaoDoDFe::Ciencia: return btnCiencia;
    case AcaoDoDFe::Desconhecimento: return btnDesconhecimento;
    case AcaoDoDFe::ChecarCiencia: return btnChecarCiencia;
    case AcaoDoDFe::BuscarNFe: return btnBuscarNFe;
    case AcaoDoDFe::SalvarXml: return btnSalvar;
    case AcaoDoDFe::Importar: return btnImportar;
    case AcaoDoDFe::BuscarNovos: return btnBuscaResultado;
    case AcaoDoDFe::Pesquisar: return btnPesquisar;
    }
    return nullptr;
}

void TBuscaDFe::AtualizarControles()
{
    const EstadoDosBotoes e = BotoesDaLinha(LinhaSelecionada());
    // The loop number serves both as the enum value and as the index into Ligados, so the values
    // of AcaoDoDFe have to run from 0 without gaps.
    for (int i = 0; i < kQuantidadeDeAcoes; ++i)
        if (QWidget *w = WidgetDaAcao(AcaoDoDFe(i)))
            w->setEnabled(e.Ligados[i]);
    pnlImportacao->setVisible(e.AreaDeImportacao);
}

// Type 1 takes no application. btnImportarClick relies on the disabled state and then sends an
// empty one, whatever text the box still shows.
void TBuscaDFe::rdbTipoClick() { edtAplicacao->setEnabled(grpTipo->checkedId() != 1); }

// Reads the branch anew from the database instead of using qryFilial. An empty code and an unknown
// one raise the same error, so callers receive only a branch that was found.
FilialDFe TBuscaDFe::Filial() const
{
    const QString codigo = edtFilial->text().trimmed();
    if (codigo.isEmpty())
        throw EErro(QStringLiteral("É preciso informar a filial"));
    FilialDFe f = LerFilialDFe(ModuloDados->Empresa, codigo);
    if (!f.Encontrada)
        throw EErro(QStringLiteral("É preciso informar a filial"));
    f.UltimoNSU = f.UltimoNSU.trimmed();
    return f;
}

// The certificate comes from the open branch record, not from the text in edtCertificado. A branch
// without one gets a ServicoDFe without a certificate instead of an error; otherwise the file is
// opened with the password from LerSegredoDaFilial.
ServicoDFe TBuscaDFe::Servico() const
{
    if (!qryFilial.isActive() || qryFilial.isEmpty())
        throw EErro(QStringLiteral("É preciso informar a filial"));
    const QString arquivo = Texto(qryFilial, "CertificadoDigital");
    if (arquivo.isEmpty())
        return ServicoDFe();
    return ServicoDFe(nfe::CertificadoDigital::DoArquivo(
        arquivo, LerSegredoDaFilial(ModuloDados->Empresa, edtFilial->text().trimmed(), QStringLiteral("SenhaCertificado"))));
}

// The branch is reopened first because the certificate, the proxy data and the shown NSU all come
// from that record. The moment of the search is the server's, not the workstation's.
void TBuscaDFe::btnBuscaResultadoClick()
{
    TAmpulheta ampulheta;
    ReabrirFilial();
    const FilialDFe filial = Filial();
    const ServicoDFe servico = Servico();
    PedidoDaBusca p;
    p.Filial = filial.Filial;
    p.Agora = ModuloDados->ObterDataHoraServidor();
    // The number is passed on only while the box is ticked; otherwise the field keeps its default
    // and the shown number is not taken as typed.
    if (cbxUltNSU->isChecked())
        p.UltimoNSUDigitado = edtUltNSU->text().trimmed();
    p.Proxy = {proxyEndereco_, proxyUsuario_, proxySenha_};
    const ResultadoDaBusca r = BuscarNovosDocumentos(ModuloDados->Empresa, servico, p);
    // A refusal empties the result box and is raised as an error, before the list is touched.
    if (!r.Recusa.isEmpty()) {
        Resultado({});
        throw EErro(r.Recusa);
    }
    // The list may not have been opened yet. Its SQL and parameters are then prepared with
    // condicoes_, which is empty until a first search and so lists the whole branch.
    if (!qryPesquisa.isActive()) {
        qryPesquisa.setSql(SqlDaLista(condicoes_, OrdemDaLista({})));
        ParametrosDaLista(qryPesquisa, false);
    }
    // Reopening the branch shows the last NSU as it now stands in its record, unless the operator
    // is defining it. The messages are written after both reloads.
    ReabrirFilial();
    Reatualizar();
    Resultado(r.Mensagens);
}

void TBuscaDFe::NoResultado(const std::function<void()> &passo)
{
    // a row's step writes its error into the result box; its transaction was rolled back
    try {
        passo();
    } catch (const EErro &e) {
        Resultado({e.Mensagem()});
    } catch (const std::exception &e) {
        Resultado({QString::fromUtf8(e.what())});
    }
}

// Sends one event for the current row: btnCienciaClick passes 1 and btnDesconhecimentoClick passes
// 2. Filial() and Servico() are called inside the guarded step, so a missing branch or a
// certificate error ends up in the result box too. NSU and key are read before Reatualizar, which
// reloads the record they come from.
void TBuscaDFe::Manifestar(int tpEvento)
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    NoResultado([&] {
        const FilialDFe filial = Filial();
        const ResultadoDaManifestacao r = ManifestarDocumento(ModuloDados->Empresa, Servico(), filial, nfe::InteiroDaLinha(qryPesquisa, "NSU"),
                                                              Texto(qryPesquisa, "Chave"), tpEvento, ModuloDados->ObterDataHoraServidor());
        Reatualizar();
        Resultado(r.Mensagens);
    });
}

void TBuscaDFe::btnCienciaClick() { Manifestar(1); }

void TBuscaDFe::btnDesconhecimentoClick()
{
    // The second button, No, is the default, so a hasty Enter does not send an event that cannot
    // be undone.
    if (Perguntar(QString::fromUtf8("Será enviada para receita a informação de que a nota é desconhecida. Isso não poderá ser desfeito. "
                                    "Tem certeza que deseja continuar?"),
                  pbSimNao | pbSegundoBotaoPadrao)
        != rpSim)
        return;
    Manifestar(2);
}

void TBuscaDFe::btnChecarCienciaClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    // Same course as Manifestar, but without an event type or a time, since it asks about a
    // document instead of sending an answer for it.
    NoResultado([&] {
        const ResultadoDaManifestacao r =
            ChecarCiencia(ModuloDados->Empresa, Servico(), Filial(), nfe::InteiroDaLinha(qryPesquisa, "NSU"), Texto(qryPesquisa, "Chave"));
        Reatualizar();
        Resultado(r.Mensagens);
    });
}

void TBuscaDFe::btnBuscarNFeClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    NoResultado([&] {
        const ResultadoDaManifestacao r =
            BuscarNFe(ModuloDados->Empresa, Servico(), Filial(), nfe::InteiroDaLinha(qryPesquisa, "NSU"), Texto(qryPesquisa, "Chave"));
        Reatualizar();
        Resultado(r.Mensagens);
    });
}

void TBuscaDFe::btnSalvarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    TAmpulheta ampulheta;
    Resultado({});
    // Only the messages are shown; unlike the other row actions, this one does not reload the
    // list.
    NoResultado([&] { Resultado(SalvarXmlNFe(ModuloDados->Empresa, Filial(), nfe::InteiroDaLinha(qryPesquisa, "NSU")).Mensagens); });
}

void TBuscaDFe::btnImportarClick()
{
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        return;
    // Tested outside NoResultado, so this refusal is raised as an error. An empty Finalidade is
    // let through; only a filled one other than "Normal" stops the import.
    const QString finalidade = Texto(qryPesquisa, "Finalidade");
    if (!finalidade.isEmpty() && finalidade != u"Normal")
        throw EErro(QString::fromUtf8("Apenas notas com finalidade normal podem ser importadas. Devoluções e Notas Complementares devem ser "
                                      "lançadas manualmente."));
    Resultado({});
    // from here on a refusal is a line of the result box, not an error box
    NoResultado([&] {
        PedidoDaImportacao p;
        p.Filial = Filial();
        p.Local = edtLocal->text().trimmed();
        p.Chave = Texto(qryPesquisa, "Chave");
        p.Tipo = TipoDaImportacaoDe(grpTipo->checkedId());
        // For type 1 the box is disabled and an empty application is sent, even if text from an
        // earlier choice is still in it.
        p.Aplicacao = edtAplicacao->isEnabled() ? edtAplicacao->currentText() : QString();
        p.Xml = Texto(qryPesquisa, "XML").toUtf8();
        p.ItensDeContasAPagar = false;
        const ResultadoDaImportacao r = ImportarNFe(this, p);
        Reatualizar();
        Resultado(r.Mensagens);
    });
}

// Ownership of solicitante moves into the window, which is deleted when it is closed.
void AbrirBuscaDFe(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TBuscaDFe(ui::mainWindow(), std::move(solicitante)));
}

} // namespace dfe
