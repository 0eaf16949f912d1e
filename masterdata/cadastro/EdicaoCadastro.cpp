/*
 * Builds and runs the editing window of a registration: a general tab, a tab for each role
 * (client, supplier, student, driver and so on) and a notes tab. CADASTRO is the master set, and
 * the role rows come from detail sets tied to it by number. The constructor works in a strict
 * order: prepare the sets, build the controls, create the parts that hold the rules, open the
 * master, open the rest. Many handlers just forward to those parts, which share the window's
 * controls and sets. The free functions at the end open the window as an ordinary form or as a
 * dialog.
 */
#include "masterdata/cadastro/EdicaoCadastro.h"
#include "masterdata/cadastro/EdicaoCadastro_p.h"

#include "masterdata/cadastro/CadastroDocumentos.h"
#include "masterdata/cadastro/CadastroTributos.h"
#include "masterdata/cadastro/ChavePixFornecedor.h"
#include "masterdata/cadastro/EdicaoContato.h"
#include "masterdata/maladireta/MalaDiretaFuncionario.h"
#include "masterdata/maladireta/PainelMalaDireta.h"
#include "masterdata/maladireta/ReceitaFederal.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/OpcoesBase.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace edicaocadastro;

namespace {

// Prefix of the handler names given to Protegido and ExecutarProtegido, so a handler is known as,
// for example, TEdicaoCadastro::pgcCadastroChange. The names are plain text: renaming a method
// does not change them.
const QString kClasse = QStringLiteral("TEdicaoCadastro");
// The standard gap between dialog buttons.
constexpr int kIntervaloDosBotoes = 8;

// Sets up a detail set: a query whose :NUMCAD parameter is to come from the master source's
// current row, with batch locking so that its edits are held until the batch is written. Nothing
// is opened here. A null connection leaves the set's connection as it was, which lets the window
// be built without the data module.
void PrepararDetalhe(db::Dataset &d, const QStringList &sql, db::DataSource *mestre, db::Connection *conexao)
{
    // Zero is the ordinary mark of a detail set. AbrirConsultas changes it to -1 on qryGrupcli
    // when the selected system is not VS.
    d.setTag(0);
    d.setLockType(db::LockType::BatchOptimistic);
    d.setSql(sql);
    d.setMasterSource(mestre);
    if (conexao)
        d.setConnection(conexao);
}

// Sets up a look-up set, read only and with no master, so its rows do not change as the
// registration changes. qryClasse is also set up here, but its lock type is raised right after
// because rows are written into it.
void PrepararConsulta(db::Dataset &d, const QStringList &sql, db::Connection *conexao)
{
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    if (conexao)
        d.setConnection(conexao);
}

// Opens a data set of the window; an error reaches the caller, and the window is not built.
void AbrirDoCadastro(db::Dataset &d)
{
    // The check lets a set be asked for more than once, and lets the same call reopen a set that
    // was just closed to refresh its rows, as AposIncluir does with qryFuncao.
    if (!d.isActive())
        d.open();
}

// Opens a look-up the window can live without (the category and the cost centre): an error
// leaves it closed and its controls disabled.
bool AbrirSePossivel(db::Dataset &d)
{
    // Both look-ups opened this way come with controls that AbrirConsultas enables or disables by
    // the returned value. Any error derived from std::exception counts as "not available" and its
    // message is dropped, so use this only for sets the window really can do without.
    try {
        AbrirDoCadastro(d);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Adds a new form layout at the bottom of a page and returns it. Two calls on one page give two
// forms, with whatever was added in between standing between them: on the client's first tab the
// order is form, contact grid, form. The page must have a QVBoxLayout for the form to be attached
// to it.
QFormLayout *FormularioDe(QWidget *pagina)
{
    auto *f = new QFormLayout;
    if (auto *v = qobject_cast<QVBoxLayout *>(pagina->layout()))
        v->addLayout(f);
    return f;
}

// Makes a titled group with a form layout inside and puts it at the bottom of the page. Once it is
// in the page's layout, the group and the controls added to it are descendants of the page, which
// is what lets CriarPartes find the quality boxes through their tab.
QGroupBox *GrupoDoCadastro(QWidget *pagina, const QString &titulo, const QString &nome)
{
    auto *g = new QGroupBox(titulo, pagina);
    g->setObjectName(nome);
    // A layout built with a widget as its parent installs itself as that widget's layout. The
    // pointer need not be kept, because FormDoGrupo gets it back from the group.
    new QFormLayout(g);
    if (pagina->layout())
        pagina->layout()->addWidget(g);
    return g;
}

// Returns the form installed by GrupoDoCadastro. For a group with another kind of layout the cast
// gives null, and the callers use the result without a check, so pass only groups made by that
// function.
QFormLayout *FormDoGrupo(QGroupBox *g)
{
    return qobject_cast<QFormLayout *>(g->layout());
}

// A city or country box: the typed name, offered from a list the document checks choose, and
// taken outside the list by their rules.
TDBEdicaoPesquisa *NovaCidade(QWidget *dono, const QString &nome, db::DataSource *fonte, const QString &campo)
{
    // No look-up table is set here. For the city boxes the list is left to the document checks,
    // which receive these controls in CriarPartes; the country box gets its own table from the
    // caller just after this returns.
    auto *c = new TDBEdicaoPesquisa(dono);
    c->setObjectName(nome);
    c->DefinirDataSource(fonte);
    c->DefinirDataField(campo);
    c->CanBeBlank = true;
    return c;
}

// Field, width and title, parted by tabs: Nome is shown 25 wide under the title Contato. The
// client and supplier grids share this list because both show the same contact set.
const QStringList kColunasDosContatos = {QStringLiteral("Nome\t25\tContato"), QStringLiteral("Cargo\t15\tCargo"),
                                         QStringLiteral("Setor\t15\tSetor"), QStringLiteral("Localização\t15\tLocalização"),
                                         QStringLiteral("Celular\t12\tCelular"), QStringLiteral("Email\t25\tEmail")};

}

// The order of the steps below is the main rule of this constructor. The parts take pointers to
// controls, so the tabs are built before CriarPartes; the master set's handlers call the parts, so
// CriarPartes runs before the set is opened; the detail sets follow the master's row, so
// AbrirConsultas comes after that.
TEdicaoCadastro::TEdicaoCadastro(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoCadastro"));
    setWindowTitle(QStringLiteral("Cadastro: Edição"));
    // Saving goes through btnAplicar in this window. In dialog mode ModoDialogo hides this button
    // again and gives btnAplicar the caption "OK" and the work of saving and closing.
    btnOK->hide();

    // 1. The gateway's client token stays with the secret routine: the gateway's part reads it
    // only when a call goes out.
    PrimeiraVisitaCliente = true;

    pgcCadastro = new QTabWidget(this);
    pgcCadastro->setObjectName(QStringLiteral("pgcCadastro"));
    AreaCliente()->addWidget(pgcCadastro);
    // Only SQL, connections and handlers are set at this point; no set is opened before the master
    // set is, further down.
    PrepararConsultas();
    // The builders run in the order in which the tabs are to stand, with the notes tab built last.
    // Each one fills member pointers that CriarPartes and AbrirConsultas later use without
    // checking them.
    ConstruirPrincipal();
    ConstruirCliente();
    ConstruirFornecedor();
    ConstruirAluno();
    ConstruirOutrosPapeis();
    tbsObservacoes = NovaGuia(pgcCadastro, QStringLiteral("Observações"), QStringLiteral("tbsObservacoes"));
    {
        memOBSERVACAO = new QPlainTextEdit(this);
        memOBSERVACAO->setObjectName(QStringLiteral("memOBSERVACAO"));
        // QPlainTextEdit knows nothing of data sets, so a field link joins it to the OBSERVACAO
        // column: one function reads the text for the field and the other shows the field's value.
        // The link is created with the memo as its owner.
        auto *link = new ui::FieldLink(memOBSERVACAO);
        link->setAccess({[this] { return memOBSERVACAO->toPlainText(); },
                         [this](const QString &t) {
                             // Showing a record's text would otherwise fire textChanged, and the
                             // handler below would put the set into editing just because another
                             // record was displayed.
                             const QSignalBlocker b(memOBSERVACAO);
                             memOBSERVACAO->setPlainText(t);
                         }});
        link->setDataSource(&dtsTabelaEdicao);
        link->setFieldName(QStringLiteral("OBSERVACAO"));
        connect(memOBSERVACAO, &QPlainTextEdit::textChanged, this, [link] {
            // A change is passed on only when the link is active and the set accepts editing. It
            // is committed at once, with each change of the text, so the field already holds the
            // memo's contents when the user saves without leaving the memo.
            if (link->active() && link->edit()) {
                link->setModified();
                link->commit();
            }
        });
        tbsObservacoes->layout()->addWidget(memOBSERVACAO);
    }
    resize(820, 600);

    // The master query brings the one registration whose number is in :CHAVE. The detail sets use
    // another parameter name, :NUMCAD, which is a column of this query.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from CADASTRO"), QStringLiteral("where Numcad=:CHAVE")});
    if (ModuloDados)
        TabelaEdicao.setConnection(&ModuloDados->Geral);
    // The handlers are attached before the set is opened, so the first opening already runs them.
    // TabelaEdicaoAfterOpen uses Documentos and TabelaEdicaoAfterScroll uses MalaDireta without a
    // null check, so an opening placed before CriarPartes would crash.
    TabelaEdicao.afterOpen.set([this](db::Dataset &d) { TabelaEdicaoAfterOpen(d); });
    TabelaEdicao.beforeEdit.set([this](db::Dataset &d) { TabelaEdicaoBeforeEdit(d); });
    TabelaEdicao.afterScroll.set([this](db::Dataset &d) { TabelaEdicaoAfterScroll(d); });

    // Both boxes need their focus-in seen by eventFilter, which then calls edtIdentEnter. The
    // shop-name box has no member and is looked up by object name, so its name in
    // ConstruirOutrosPapeis must stay the same.
    for (QWidget *w : std::initializer_list<QWidget *>{edtIDENT, findChild<QWidget *>(QStringLiteral("edtNomeLoja"))})
        if (w)
            w->installEventFilter(this);
    // The boxes are found by object name because some of them, such as cbxRelacionamento and
    // cbxCLASSIFIC, are kept only in locals of the builder. A name that finds nothing is skipped
    // without a word, so a renamed box simply loses its tooltip.
    for (const char *nome : {"cbxRelacionamento", "cbxCLASSIFIC", "cbxCONTICMS", "cbxAPLICACAO", "cbxCSTPISCOFINS", "cbxCSTIPI",
                             "cbxPorte"})
        if (auto *c = findChild<QComboBox *>(QString::fromLatin1(nome)))
            connect(c, &QComboBox::currentTextChanged, this,
                    Protegido(this, kClasse + QStringLiteral("::edtComboBoxChange"), [this, c] { edtComboBoxChange(c); }));
    edtNOMECAD->MenuLookup = QStringLiteral("CadastroGeralConsulta");
    edtNOMECAD->MenuInsert = QStringLiteral("CadastroGeralEdicao");

    // 2. Telemarketing on the seller tab.
    const bool telemarketing = PersonalizacaoCliente(11);
    lblTelemarketing->setVisible(telemarketing);
    edtTelemarketing->parentWidget()->setVisible(telemarketing);
    // Hiding the row is not enough: the number box and the name combo are also cut from their
    // column, so neither reads or writes TELEMARKETING. This is done before the sets are opened.
    // The seller of the other firm is treated the same way in AbrirConsultas.
    if (!telemarketing) {
        edtTelemarketing->DefinirDataField(QString());
        cbxTelemarketing->DefinirDataField(QString());
    }

    // Must stand between the builders and the first opening: it copies control pointers that the
    // builders set, and the opening calls handlers that use the parts.
    CriarPartes();
    TabelaEdicao.open();
    // The details are opened after the master set so that they have a row to follow. This call
    // also needs Tributos, which decides the visibility of the withholding controls.
    AbrirConsultas();
    FormCreate();
    // 16. The decorator panel of the seller tab stays hidden.
    pnlDecoradorVendedor->hide();
    edtNumcad->Loaded();
    // The data controls are loaded after all the sets have been dealt with, and Inicializar
    // follows with the controls already in place.
    CarregarControlesDados(this);
    Inicializar();
    MemoriaRestorePlacement();
    // The first tab is chosen before the signal below is connected, so this selection does not run
    // pgcCadastroChange. Swapping the two would run the handler during construction.
    pgcCadastro->setCurrentWidget(tbsPrincipal);
    connect(pgcCadastro, &QTabWidget::currentChanged, this,
            Protegido(this, kClasse + QStringLiteral("::pgcCadastroChange"), [this] { pgcCadastroChange(); }));
}

// Defaulted here instead of in the class body because the parts are held by unique_ptr, and
// destroying them needs their complete types, which this file includes.
TEdicaoCadastro::~TEdicaoCadastro() = default;

// Hands the controls to the parts that hold the window's rules. The parts keep working on the same
// controls and sets as the window, so a control must be built before this runs and must live as
// long as the part. Pix is made before Tributos because Tributos is given a plain pointer to it.
void TEdicaoCadastro::CriarPartes()
{
    TCadastroDocumentos::TControles documentos;
    documentos.rbtCNPJ = rbtCNPJ;
    documentos.rbtCPF = rbtCPF;
    documentos.edtCGCCPF = edtCGCCPF;
    documentos.lblINSCEST = lblINSCEST;
    documentos.lblDATNASC = lblDATNASC;
    documentos.chkProdutorRuralCadastro = chkProdutorRuralCadastro;
    documentos.chkAssociacaoEsportiva = chkAssociacaoEsportiva;
    documentos.edtCidade = edtCidade;
    documentos.edtCidadeent = edtCidadeent;
    documentos.edtCidadecob = edtCidadecob;
    documentos.edtPais = edtPais;
    // The licence's city box is on the driver tab, yet it goes to the document checks with the
    // other city boxes, since NovaCidade leaves it without a list of its own.
    documentos.edtCidadeCNH = edtCidadeEmissaoCNH;
    Documentos = new TCadastroDocumentos(*this, TabelaEdicao, qryCliente, documentos, this);

    // Made before Tributos and kept by the window: UsarChavePix below passes a borrowed pointer,
    // so Pix must not be replaced while Tributos is in use.
    Pix = std::make_unique<TChavePixFornecedor>(*this, qryFornecedor, cbxTipoChavePix, edtChavePIX, tbsFornecedor);
    TControlesTributos tributos;
    tributos.chkClienteContribuinteIPI = chkClienteContribuinteIPI;
    tributos.edtObsNaoContribuinteIPI = edtObsNaoContribuinteIPI;
    tributos.cbxObsNaoContribuinteIPI = cbxObsNaoContribuinteIPI;
    tributos.cbxCSTIPI = cbxCSTIPI;
    tributos.cbxGerarDebitoPISCOFINS = cbxGerarDebitoPISCOFINS;
    tributos.cbxCSTPISCOFINS = cbxCSTPISCOFINS;
    tributos.chkRetemISS = chkRetemISS;
    tributos.chkRetemTributosFederaisVenda = chkRetemTributosFederaisVenda;
    // The panel holding the three separate withholding boxes is passed along with the boxes, so
    // the three can be shown or hidden together.
    tributos.pnlRetemTributosFederaisVenda = pnlRetencoesCliente;
    tributos.chkRetentorPIS = chkRetentorPIS;
    tributos.chkRetentorCOFINS = chkRetentorCOFINS;
    tributos.chkRetentorCSLL = chkRetentorCSLL;
    tributos.cbxContabilizarProvisaoCliente = cbxContabilizarProvisaoCliente;
    tributos.edtContabilizacaoCliente = edtContabilizacaoCliente;
    tributos.lblContabilizacaoAdiantamentoCliente = lblContabilizacaoAdiantamentoCliente;
    tributos.edtContabilizacaoAdiantamentoCliente = edtContabilizacaoAdiantamentoCliente;
    // The names differ on purpose of reading: this field receives the box captioned "Não gerar
    // crédito de PIS/COFINS", whose wording is the reverse of its column, Crédito PIS.
    tributos.chkCreditoPIS = chkNaoGerarCreditoPIS;
    tributos.chkRetemPIS = chkRetemPIS;
    tributos.chkRetemCOFINS = chkRetemCOFINS;
    tributos.chkRetemCSLL = chkRetemCSLL;
    tributos.chkETerceiro = chkETerceiro;
    tributos.chkOptanteSimplesNacional = chkOptanteSimplesNacional;
    tributos.chkProdutorRuralFornecedor = chkProdutorRuralFornecedor;
    tributos.cbxContabilizarProvisaoFornecedor = cbxContabilizarProvisaoFornecedor;
    tributos.edtContabilizacaoFornecedor = edtContabilizacaoFornecedor;
    tributos.lblContabilizacaoAdiantamentoFornec = lblContabilizacaoAdiantamentoFornecedor;
    tributos.edtContabilizacaoAdiantamentoFornec = edtContabilizacaoAdiantamentoFornec;
    tributos.rbtCPF = rbtCPF;
    tributos.tbsCliente = tbsCliente;
    tributos.tbsFornecedor = tbsFornecedor;
    Tributos = std::make_unique<TCadastroTributos>(*this, TabelaEdicao, qryCliente, qryFornecedor, tributos);
    // Links the supplier's PIX key to the tax part, so that the one call to Tributos before saving
    // can cover the key as well.
    Tributos->UsarChavePix(Pix.get());
    // Boxes whose click runs the same evaluation as another's.
    const auto aoClicar = [this](QAbstractButton *caixa, const QString &nome, std::function<void()> regra) {
        // A null box is passed over, which matters for boxes found by object name. The handler
        // name is given by the caller, so several boxes are reported under the name of the one
        // whose evaluation they share. The signal is clicked, so setting a box from a record does
        // not run the rule.
        if (caixa)
            connect(caixa, &QAbstractButton::clicked, this, Protegido(this, kClasse + QStringLiteral("::") + nome, std::move(regra)));
    };
    aoClicar(chkInformaGTINNFe, QStringLiteral("cbxGerarDebitoPISCOFINSClick"), [this] { cbxGerarDebitoPISCOFINSClick(); });
    // These six boxes run the evaluation of the client's IPI box. The first was built without a
    // member and is found by name; the casts give the list a single element type.
    for (QAbstractButton *caixa :
         {findChild<QAbstractButton *>(QStringLiteral("chkNaoPrecisaOSNasContratacoes")), static_cast<QAbstractButton *>(chkFornecedorContribuinteIPI),
          static_cast<QAbstractButton *>(chkFornecedorCONTICMS), static_cast<QAbstractButton *>(chkProdutorRuralFornecedor),
          static_cast<QAbstractButton *>(chkNotaEmitidaPelaPBH), static_cast<QAbstractButton *>(chkOptanteCPRB)})
        aoClicar(caixa, QStringLiteral("chkClienteContribuinteIPIClick"), [this] { chkClienteContribuinteIPIClick(); });
    // The quality boxes come from a table in ConstruirFornecedor and have no members, so they are
    // picked by the prefix of their object names. A row added to that table is wired here without
    // further work, provided its column starts with "Qualif".
    for (QAbstractButton *caixa : tbsFornecedorQualidade->findChildren<QAbstractButton *>())
        if (caixa->objectName().startsWith(u"chkQualif"))
            aoClicar(caixa, QStringLiteral("cbxContabilizarProvisaoClienteClick"), [this] { cbxContabilizarProvisaoClienteClick(); });
    // Kept out of the lists above because this box belongs to the supplier's provision evaluation
    // and not to the client's.
    aoClicar(chkETerceiro, QStringLiteral("cbxContabilizarProvisaoFornecedorClick"), [this] { cbxContabilizarProvisaoFornecedorClick(); });

    // The part gets the token box along with the employee set. That box is bound to no field, so
    // the data set alone cannot tell that the token was changed; RegistroModificado asks the part
    // for this reason.
    MalaDireta = std::make_unique<TMalaDiretaFuncionario>(*this, qryFuncionario, btnqrCode, btnDesconectar, edtIdMalaDireta,
                                                          edtTokenMalaDireta, imgQrCode, imgConectado);
    Receita = std::make_unique<TReceitaFederal>(*this, TabelaEdicao);
}

// Gives the sets their SQL, connection and handlers in three steps: detail sets first, then
// look-ups, then the handlers and the registration as components of the window. The sets stay
// closed. Both connections are null without the data module, and the set-up functions then leave
// the sets without one.
void TEdicaoCadastro::PrepararConsultas()
{
    db::Connection *empresa = ModuloDados ? &ModuloDados->Empresa : nullptr;
    db::Connection *geral = ModuloDados ? &ModuloDados->Geral : nullptr;
    // Builds the query of a detail set from a table and its key column. For FORNEC and FORNECEDOR
    // it gives "select * from FORNEC where FORNECEDOR=:NUMCAD". The names are placed in the text
    // as they are, so a name with an accent has to come already in brackets, as in [Autônomo].
    const auto detalhe = [&](db::Dataset &d, const QString &tabela, const QString &chave, db::Connection *c) {
        PrepararDetalhe(d, {QStringLiteral("select * from %1").arg(tabela), QStringLiteral("where %1=:NUMCAD").arg(chave)},
                        &dtsTabelaEdicao, c);
    };
    // The key column is not the same in all tables: CLIENTE and FORNEC name it after the role,
    // VENDEDOR uses numcad and [Funcionário] uses NUMFUN. They all hold the registration's number,
    // the value passed as :NUMCAD.
    detalhe(qryCliente, QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), empresa);
    detalhe(qryFornecedor, QStringLiteral("FORNEC"), QStringLiteral("FORNECEDOR"), empresa);
    detalhe(qryAutonomo, QStringLiteral("[Autônomo]"), QStringLiteral("numcad"), empresa);
    detalhe(qryAluno, QStringLiteral("aluno"), QStringLiteral("aluno"), empresa);
    detalhe(qryVendedor, QStringLiteral("VENDEDOR"), QStringLiteral("numcad"), empresa);
    detalhe(qryMotorista, QStringLiteral("Motorista"), QStringLiteral("motorista"), empresa);
    detalhe(qryTransportadora, QStringLiteral("TRANSPORTADORA"), QStringLiteral("Transportadora"), empresa);
    detalhe(qryFuncionario, QStringLiteral("[Funcionário]"), QStringLiteral("NUMFUN"), empresa);
    detalhe(qryDesigner, QStringLiteral("designer"), QStringLiteral("Designer"), empresa);
    // Contacts, product groups, courses and the like may have many rows for one registration, and
    // the same set-up serves them. This set feeds both the client's and the supplier's grid, so
    // the two show the same contacts.
    detalhe(qryContatos, QStringLiteral("CONTATOS"), QStringLiteral("Numcad"), empresa);
    detalhe(qryGrupcli, QStringLiteral("grupcli"), QStringLiteral("cliente"), empresa);
    detalhe(qryGrupfor, QStringLiteral("grupfor"), QStringLiteral("fornecedor"), empresa);
    detalhe(qryAlunosDaTurma, QStringLiteral("AlunosDaTurma"), QStringLiteral("Aluno"), empresa);
    detalhe(qryFontesDeConhecimento, QStringLiteral("fontesdeConhecimento"), QStringLiteral("Aluno"), empresa);
    detalhe(qryFormacaoAcademica, QStringLiteral("[FormaçãoAcadêmica]"), QStringLiteral("aluno"), empresa);
    detalhe(qryFuncoes, QStringLiteral("[Funções]"), QStringLiteral("Aluno"), empresa);
    detalhe(qrySituacaoDoAluno, QStringLiteral("[SituaçãoDoAluno]"), QStringLiteral("Aluno"), empresa);
    // Last: the roles' rows of a registration are read before its classes rebuild the tabs.
    detalhe(qryClassCad, QStringLiteral("ClassCad"), QStringLiteral("Numcad"), geral);

    PrepararConsulta(qryClasse, {QStringLiteral("select * from Classe order by Nome")}, geral);
    // The standard classes are written into it.
    qryClasse.setLockType(db::LockType::Optimistic);
    // Category and cost centre are the two look-ups opened through AbrirSePossivel; a failure in
    // either query disables its controls and leaves the rest of the window working.
    PrepararConsulta(qryCategoria, {QStringLiteral("select DESCEVENTO, CONTAEV, CODEVENTO from EVENTO order by DESCEVENTO")},
                     empresa);
    PrepararConsulta(qryCentroCusto, {QStringLiteral("select A09_DESCST, CONTACC from LCBA9 order by A09_DESCST")}, empresa);
    PrepararConsulta(qryDocument, {QStringLiteral("select DESCDOC, CODDOC, Tipo from DOCUMENT order by DESCDOC")}, geral);
    PrepararConsulta(qryCadastro,
                     {QStringLiteral("select Nomecad, Numcad, Contaev, Telefone, cgccpf, Ident from CADASTRO order by Nomecad")},
                     geral);
    // Lists the registrations of a class for a choice box. For ("Vendedor", "VENDEDOR", "numcad")
    // a registration is listed when it has the class Vendedor and also a row in VENDEDOR. Both
    // joins are inner: having the class without the row, or an old row without the class, keeps it
    // out of the list.
    const auto comClasse = [](const QString &classe, const QString &tabela, const QString &chave) {
        return QStringList{QStringLiteral("select Cadastro.Nomecad, Cadastro.Numcad from Cadastro"),
                           QStringLiteral("inner join ClassCad on ClassCad.Numcad = Cadastro.Numcad and ClassCad.Classe = '%1'").arg(classe),
                           QStringLiteral("inner join %1 on %1.%2 = Cadastro.Numcad").arg(tabela, chave),
                           QStringLiteral("order by Cadastro.Nomecad")};
    };
    // These lists run on the company connection, although the window edits Cadastro and ClassCad
    // through the general one. The names must therefore be reachable from the company database
    // too.
    PrepararConsulta(qryCnsCliente, comClasse(QStringLiteral("Cliente"), QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE")),
                     empresa);
    PrepararConsulta(qryCnsVendedor, comClasse(QStringLiteral("Vendedor"), QStringLiteral("VENDEDOR"), QStringLiteral("numcad")),
                     empresa);
    PrepararConsulta(qryCnsTransportadora,
                     comClasse(QStringLiteral("Transportadora"), QStringLiteral("TRANSPORTADORA"), QStringLiteral("Transportadora")),
                     empresa);
    // The second firm's sellers, through its attached database.
    PrepararConsulta(qryCnsVendedorPUD,
                     {QStringLiteral("select c.Nomecad, c.Numcad from pud..Vendedor v inner join pud..Cadastro c on c.Numcad = v.Numcad"),
                      QStringLiteral("inner join pud..ClassCad k on k.Numcad = c.Numcad and k.Classe = 'Vendedor'"),
                      QStringLiteral("order by c.Nomecad")},
                     empresa);
    // Unlike the lists made by comClasse, this one asks only for a row in FORNEC and does not look
    // at the registration's classes, so a registration with a supplier row is offered even without
    // the class.
    PrepararConsulta(qryCnsEmpresa,
                     {QStringLiteral("select Cadastro.Nomecad, Cadastro.Numcad from Cadastro inner join FORNEC on "
                                     "FORNEC.FORNECEDOR = Cadastro.Numcad order by Cadastro.Nomecad")},
                     empresa);
    // The suggestions are the distinct values already saved, not a table of their own. A new
    // sector appears in the list once a contact has it and the query is run again; null values are
    // left out.
    PrepararConsulta(qrySetor, {QStringLiteral("select distinct Setor from CONTATOS where Setor is not null order by Setor")},
                     empresa);
    PrepararConsulta(qrySegmento, {QStringLiteral("select distinct RAMO from CLIENTE where RAMO is not null order by RAMO")},
                     empresa);
    PrepararConsulta(qrySegmentoFornecedor,
                     {QStringLiteral("select distinct SegmentodeMercado from FORNEC where SegmentodeMercado is not null "
                                     "order by SegmentodeMercado")},
                     empresa);
    PrepararConsulta(qryFuncao,
                     {QStringLiteral("select distinct [Função] from [Funcionário] where [Função] is not null order by [Função]")},
                     empresa);
    PrepararConsulta(qryTipref, {QStringLiteral("select DESCTIPO, TIPREF from TIPREF order by DESCTIPO")}, empresa);
    // An operation is offered when USAR is null, blank or 'S'. Any other mark, for instance 'N',
    // takes it out of the list. The null test is needed because a comparison with null does not
    // come out true in SQL.
    PrepararConsulta(qryOperacao,
                     {QStringLiteral("select DESCOPE, OPERACAO from OPERACAO where (USAR is null or USAR = ' ' or USAR = 'S') "
                                     "order by DESCOPE")},
                     empresa);
    PrepararConsulta(qryCodfis, {QStringLiteral("select DESCCOD, CODFIS from CODFIS order by CODFIS")}, geral);
    PrepararConsulta(qryRegiao, {QStringLiteral("select DESCRICAO, CODREGIAO from REGIAO order by DESCRICAO")}, empresa);
    PrepararConsulta(qryConvenio, {QStringLiteral("select Nome, [Número], Desconto from [Convênio] order by Nome")}, empresa);
    PrepararConsulta(qryObservacao, {QStringLiteral("select DESCOBS, CODOBS from OBSERV order by DESCOBS")}, empresa);
    PrepararConsulta(qryDesctabHdr, {QStringLiteral("select [Descrição], FAIXA from DESCTABHdr order by [Descrição]")}, empresa);
    PrepararConsulta(qryEstados, {QStringLiteral("select Nome, Estado from Estados order by Nome")}, geral);
    PrepararConsulta(qryPaises, {QStringLiteral("select Nome from [País] order by Nome")}, geral);
    PrepararConsulta(qryFilial, {QStringLiteral("select DESCFIL, FILIAL from FILIAL order by DESCFIL")}, empresa);
    // Query for the small tables that share the columns Descrição, Código and Status: only rows
    // with Status 'A' are offered, in order of description. The table name is inserted as given,
    // brackets included.
    const auto ativos = [](const QString &tabela) {
        return QStringList{QStringLiteral("select [Descrição], [Código] from %1 where Status = 'A' order by [Descrição]").arg(tabela)};
    };
    PrepararConsulta(qryTurma, {QStringLiteral("select Turma.[Descrição], Turma.[Código] from Turma where Turma.Status = 'A' "
                                               "order by Turma.[Descrição]")},
                     empresa);
    PrepararConsulta(qryFormaParticipacao, ativos(QStringLiteral("[FormaParticipação]")), empresa);
    PrepararConsulta(qryResponsabilidade, ativos(QStringLiteral("Responsabilidade")), empresa);
    PrepararConsulta(qryAtividade, ativos(QStringLiteral("Atividade")), empresa);
    PrepararConsulta(qryFaixaFuncionarios, ativos(QStringLiteral("[FaixaFuncionários]")), empresa);
    PrepararConsulta(qrySituacaoAtual, ativos(QStringLiteral("[SituaçãoAtual]")), empresa);
    PrepararConsulta(qryVinculo, ativos(QStringLiteral("[Vínculo]")), empresa);
    PrepararConsulta(qryFonte, ativos(QStringLiteral("Fonte")), empresa);

    // The eighteen detail sets get the window's common opening handlers and are registered with
    // the base. Adding a detail set means adding it here and its data source to the next list,
    // besides preparing and opening it.
    for (db::Dataset *d : {&qryClassCad, &qryCliente, &qryFornecedor, &qryAutonomo, &qryAluno, &qryVendedor, &qryMotorista,
                           &qryTransportadora, &qryFuncionario, &qryDesigner, &qryContatos, &qryGrupcli, &qryGrupfor,
                           &qryAlunosDaTurma, &qryFontesDeConhecimento, &qryFormacaoAcademica, &qryFuncoes,
                           &qrySituacaoDoAluno}) {
        d->beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
        // This is the default handler. For the client and supplier sets it is replaced a few lines
        // below, and for the class set it is extended, so those lines must come after this loop.
        d->afterOpen.set([this](db::Dataset &x) { DoAfterOpen(x); });
        AdicionarComponente(*d);
    }
    for (db::DataSource *f : {&dtsClassCad, &dtsCliente, &dtsFornecedor, &dtsAutonomo, &dtsAluno, &dtsVendedor, &dtsMotorista,
                              &dtsTransportadora, &dtsFuncionario, &dtsDesigner, &dtsContatos, &dtsGrupcli, &dtsGrupfor,
                              &dtsAlunosDaTurma, &dtsFontesDeConhecimento, &dtsFormacaoAcademica, &dtsFuncoes,
                              &dtsSituacaoDoAluno})
        AdicionarComponente(*f);
    // The difference between chain and set matters here. chain keeps DoAfterOpen from the loop and
    // adds a second handler; set, used for the client and the supplier, replaces it, and their
    // handlers call DoAfterOpen themselves after their part has run. With chain there, DoAfterOpen
    // would run twice.
    qryClassCad.afterOpen.chain([this](db::Dataset &d) { qryClassCadAfterOpen(d); });
    qryCliente.afterOpen.set([this](db::Dataset &d) { qryClienteAfterOpen(d); });
    qryFornecedor.afterOpen.set([this](db::Dataset &d) { qryFornecedorAfterOpen(d); });
    qryFornecedor.afterScroll.set([this](db::Dataset &d) { qryFornecedorAfterScroll(d); });
    qryClasse.afterOpen.set([this](db::Dataset &d) { qryClasseAfterOpen(d); });
    // The look-ups are registered as components but get no common opening handlers, because they
    // are not rows of the registration being edited.
    for (db::Dataset *d : {&qryClasse, &qryCategoria, &qryCentroCusto, &qryDocument, &qryCadastro, &qryCnsCliente,
                           &qryCnsVendedor, &qryCnsVendedorPUD, &qryCnsTransportadora, &qryCnsEmpresa, &qrySetor,
                           &qrySegmento, &qrySegmentoFornecedor, &qryFuncao, &qryTipref, &qryOperacao, &qryCodfis,
                           &qryRegiao, &qryConvenio, &qryObservacao, &qryDesctabHdr, &qryEstados, &qryPaises, &qryFilial,
                           &qryTurma, &qryFormaParticipacao, &qryResponsabilidade, &qryAtividade, &qryFaixaFuncionarios,
                           &qrySituacaoAtual, &qryVinculo, &qryFonte})
        AdicionarComponente(*d);
}

// Builds the general tab, bound to the master set. The builder object ties each box to a column of
// CADASTRO; the boxes it does not cover, such as the key, the state and the classes, are made by
// hand. Labels whose text or rules depend on the kind of person are kept as members.
void TEdicaoCadastro::ConstruirPrincipal()
{
    MontadorDoCadastro m(this, &dtsTabelaEdicao, QStringLiteral("CADASTRO"));
    tbsPrincipal = NovaGuia(pgcCadastro, QStringLiteral("Principal"), QStringLiteral("tbsPrincipal"));
    QFormLayout *f = FormularioDe(tbsPrincipal);

    // The key box leads the search for a registration: its SearchField names the column that holds
    // the number. The constructor calls Loaded on it once the sets are open, and the dialog
    // functions disable it to hold the window on one registration.
    edtNumcad = new TDBChave(this);
    edtNumcad->setObjectName(QStringLiteral("edtNumcad"));
    edtNumcad->DefinirDataSource(&dtsTabelaEdicao);
    edtNumcad->SearchField = QStringLiteral("NUMCAD");
    edtNumcad->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    f->addRow(QStringLiteral("Número"), edtNumcad);

    {
        // The two kind buttons share this row widget as their parent, and Qt makes radio buttons
        // with one parent exclude each other. Moved to different parents, both could be on at
        // once.
        auto *linha = new QWidget(this);
        auto *h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        rbtCNPJ = new QRadioButton(QStringLiteral("CNP&J"), this);
        rbtCNPJ->setObjectName(QStringLiteral("rbtCNPJ"));
        rbtCPF = new QRadioButton(QStringLiteral("CP&F"), this);
        rbtCPF->setObjectName(QStringLiteral("rbtCPF"));
        // The start state agrees with the captions written below: CNPJ, Inscrição estadual and
        // Data de fundação are those of a company. The document checks receive the buttons and the
        // last two labels.
        rbtCNPJ->setChecked(true);
        edtCGCCPF = m.edicao(QStringLiteral("edtCGCCPF"), QStringLiteral("CGCCPF"));
        h->addWidget(rbtCNPJ);
        h->addWidget(rbtCPF);
        h->addWidget(edtCGCCPF, 1);
        lblCGCCPF = new QLabel(QStringLiteral("CNPJ"), this);
        lblCGCCPF->setObjectName(QStringLiteral("lblCGCCPF"));
        f->addRow(lblCGCCPF, linha);
    }
    lblINSCEST = new QLabel(QStringLiteral("Inscrição estadual"), this);
    lblINSCEST->setObjectName(QStringLiteral("lblINSCEST"));
    edtINSCEST = m.edicao(QStringLiteral("edtINSCEST"), QStringLiteral("INSCEST"));
    f->addRow(lblINSCEST, edtINSCEST);
    edtInscricaoMunicipal = m.edicao(QStringLiteral("edtInscricaoMunicipal"), QStringLiteral("InscriçãoMunicipal"));
    f->addRow(QStringLiteral("Inscrição municipal"), edtInscricaoMunicipal);
    lblNOMECAD = new QLabel(QStringLiteral("Nome"), this);
    lblNOMECAD->setObjectName(QStringLiteral("lblNOMECAD"));
    edtNOMECAD = m.edicao(QStringLiteral("edtNOMECAD"), QStringLiteral("NOMECAD"));
    f->addRow(lblNOMECAD, edtNOMECAD);
    edtIDENT = m.edicao(QStringLiteral("edtIDENT"), QStringLiteral("IDENT"));
    f->addRow(QStringLiteral("Nome fantasia"), edtIDENT);
    lblDATNASC = new QLabel(QStringLiteral("Data de fundação"), this);
    lblDATNASC->setObjectName(QStringLiteral("lblDATNASC"));
    edtDATNASC = m.data(QStringLiteral("edtDATNASC"), QStringLiteral("DATNASC"));
    f->addRow(lblDATNASC, edtDATNASC);

    {
        auto *linha = new QWidget(this);
        auto *h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        // This box is bound to no column. Its text stands for the rows of qryClassCad, so it takes
        // handlers of its own to show the classes, follow the typing and deal with the text when
        // the box is left.
        edtClassificacao = new QLineEdit(this);
        edtClassificacao->setObjectName(QStringLiteral("edtClassificacao"));
        // The action has an empty icon, so the visible means of opening the dialog is the button
        // made below; both run the same handler. F2 in the box does too, through eventFilter.
        actClassificacao = edtClassificacao->addAction(QIcon(), QLineEdit::TrailingPosition);
        actClassificacao->setObjectName(QStringLiteral("actClassificacao"));
        actClassificacao->setText(QStringLiteral("..."));
        actClassificacao->setToolTip(QStringLiteral("Classificação (F2)"));
        h->addWidget(edtClassificacao, 1);
        auto *botao = new QPushButton(QStringLiteral("..."), this);
        botao->setObjectName(QStringLiteral("btnClassificacao"));
        botao->setMaximumWidth(28);
        // Keeps Enter in the window from pressing this button as a dialog's default.
        botao->setAutoDefault(false);
        // The button must not take the focus when clicked: leaving the box runs
        // edtClassificacaoExit, which would then deal with a half-typed text before the dialog
        // opens.
        botao->setFocusPolicy(Qt::NoFocus);
        h->addWidget(botao);
        f->addRow(QStringLiteral("Classificação"), linha);
        // Without the filter, leaving the box, F2 and Escape would have no special effect;
        // eventFilter handles the three.
        edtClassificacao->installEventFilter(this);
        const auto dialogo = Protegido(this, kClasse + QStringLiteral("::edtClassificacaoButtonClick"),
                                       [this] { edtClassificacaoButtonClick(); });
        connect(actClassificacao, &QAction::triggered, this, dialogo);
        connect(botao, &QPushButton::clicked, this, dialogo);
        // textChanged also fires when the program sets the text, not just when the user types, so
        // edtClassificacaoChange has to cope with both.
        connect(edtClassificacao, &QLineEdit::textChanged, this,
                Protegido(this, kClasse + QStringLiteral("::edtClassificacaoChange"), [this] { edtClassificacaoChange(); }));
    }

    edtCEP = m.edicao(QStringLiteral("edtCEP"), QStringLiteral("CEP"));
    f->addRow(QStringLiteral("CEP"), edtCEP);
    edtENDERECO = m.edicao(QStringLiteral("edtENDERECO"), QStringLiteral("ENDERECO"));
    f->addRow(QStringLiteral("Logradouro"), edtENDERECO);
    edtNUMERO = m.edicao(QStringLiteral("edtNUMERO"), QStringLiteral("NUMERO"));
    f->addRow(QStringLiteral("Número"), edtNUMERO);
    edtCOMPLEMENTO = m.edicao(QStringLiteral("edtCOMPLEMENTO"), QStringLiteral("COMPLEMENTO"));
    f->addRow(QStringLiteral("Complemento"), edtCOMPLEMENTO);
    edtBAIRRO = m.edicao(QStringLiteral("edtBAIRRO"), QStringLiteral("BAIRRO"));
    f->addRow(QStringLiteral("Bairro"), edtBAIRRO);
    edtESTADO = new TDBEdicaoPesquisa(this);
    edtESTADO->setObjectName(QStringLiteral("edtESTADO"));
    edtESTADO->DefinirDataSource(&dtsTabelaEdicao);
    edtESTADO->DefinirDataField(QStringLiteral("ESTADO"));
    edtESTADO->DefinirLookupTable(&qryEstados);
    // The state's code is what the box looks up and stores, while the list shows the code beside
    // the name. The name alone cannot be the stored value because ESTADO and the LookupField must
    // match.
    edtESTADO->LookupField = QStringLiteral("Estado");
    edtESTADO->Selected = {QStringLiteral("Estado\t4\tUF"), QStringLiteral("Nome\t30\tNome")};
    edtESTADO->CanBeBlank = true;
    f->addRow(QStringLiteral("UF"), edtESTADO);
    // Built without a list: the document checks receive this box in CriarPartes, along with the
    // country box that follows.
    edtCidade = NovaCidade(this, QStringLiteral("edtCidade"), &dtsTabelaEdicao, QStringLiteral("CIDADE"));
    f->addRow(QStringLiteral("Município"), edtCidade);
    edtPais = NovaCidade(this, QStringLiteral("edtPais"), &dtsTabelaEdicao, QStringLiteral("PAIS"));
    edtPais->DefinirLookupTable(&qryPaises);
    edtPais->LookupField = QStringLiteral("Nome");
    f->addRow(QStringLiteral("País"), edtPais);
    edtCELULAR = m.edicao(QStringLiteral("edtCELULAR"), QStringLiteral("CELULAR"));
    f->addRow(QStringLiteral("Celular"), edtCELULAR);
    edtTELEFONE = m.edicao(QStringLiteral("edtTELEFONE"), QStringLiteral("TELEFONE"));
    f->addRow(QStringLiteral("Telefone fixo"), edtTELEFONE);
    edtFAX = m.edicao(QStringLiteral("edtFAX"), QStringLiteral("FAX"));
    f->addRow(QStringLiteral("Fax"), edtFAX);
    edtEMAIL = m.edicao(QStringLiteral("edtEMAIL"), QStringLiteral("EMAIL"));
    f->addRow(QStringLiteral("e-mail"), edtEMAIL);
    edtPAGINAWEB = m.edicao(QStringLiteral("edtPAGINAWEB"), QStringLiteral("PAGINAWEB"));
    f->addRow(QStringLiteral("Endereço da página na Internet"), edtPAGINAWEB);
    lblCategoria = new QLabel(QStringLiteral("Categoria"), this);
    lblCategoria->setObjectName(QStringLiteral("lblCategoria"));
    // Returns one row widget with a number box and a name combo, both tied to CONTAEV, and gives
    // the two controls back through the last arguments. Because the pair sits in one row, other
    // code can hide it through the parent widget of the number box.
    f->addRow(lblCategoria, m.pesquisa(QStringLiteral("edtCONTAEV"), QStringLiteral("cbxCONTAEV"), QStringLiteral("CONTAEV"),
                                       qryCategoria, QStringLiteral("CONTAEV"), QStringLiteral("DESCEVENTO"), &edtCONTAEV,
                                       &cbxCONTAEV));
    edtCONTAEV->MenuLookup = QStringLiteral("TabelaCategoriaConsulta");
    edtCONTAEV->MenuInsert = QStringLiteral("TabelaCategoriaEdicao");
    lblCentroCusto = new QLabel(QStringLiteral("Centro de Custo"), this);
    lblCentroCusto->setObjectName(QStringLiteral("lblCentroCusto"));
    f->addRow(lblCentroCusto, m.pesquisa(QStringLiteral("edtCONTACC"), QStringLiteral("cbxCONTACC"), QStringLiteral("CONTACC"),
                                         qryCentroCusto, QStringLiteral("CONTACC"), QStringLiteral("A09_DESCST"), &edtCONTACC,
                                         &cbxCONTACC));
    edtCONTACC->MenuLookup = QStringLiteral("TabelaCentroCustoConsulta");
    edtCONTACC->MenuInsert = QStringLiteral("TabelaCentroCustoEdicao");
    edtSuframa = m.edicao(QStringLiteral("edtSuframa"), QStringLiteral("Suframa"));
    f->addRow(QStringLiteral("Suframa"), edtSuframa);
    edtTipoSimplesNacional = m.lista(QStringLiteral("edtTipoSimplesNacional"), QStringLiteral("TipoSimplesNacional"));
    f->addRow(QStringLiteral("Simples Nacional"), edtTipoSimplesNacional);
    chkAssociacaoEsportiva =
        m.marca(QStringLiteral("chkAssociacaoEsportiva"), QStringLiteral("eAssociacaoEsportiva"), QStringLiteral("Associação Esportiva"));
    chkProdutorRuralCadastro =
        m.marca(QStringLiteral("chkProdutorRuralCadastro"), QStringLiteral("eProdutorRural"), QStringLiteral("Produtor Rural"));
    // The box shows the state of the record but cannot change it: it is made read only for its
    // data link and disabled for the user.
    chkInativo = m.marca(QStringLiteral("chkInativo"), QStringLiteral("Inativo"), QStringLiteral("Inativo"));
    // Inactivation has a window of its own.
    chkInativo->DefinirReadOnly(true);
    chkInativo->setEnabled(false);
    f->addRow(chkAssociacaoEsportiva);
    f->addRow(chkProdutorRuralCadastro);
    f->addRow(chkInativo);
    // The address is only "#": a QLabel needs a link in its text to emit linkActivated, and the
    // signal is what starts the import.
    lblImportarReceitaFederal = new QLabel(QStringLiteral("<a href=\"#\">Importar dados da Receita Federal</a>"), this);
    lblImportarReceitaFederal->setObjectName(QStringLiteral("lblImportarReceitaFederal"));
    f->addRow(lblImportarReceitaFederal);

    connect(lblImportarReceitaFederal, &QLabel::linkActivated, this,
            Protegido(this, kClasse + QStringLiteral("::lblImportarReceitaFederalClick"), [this] { lblImportarReceitaFederalClick(); }));
    // activated is emitted when the user picks an item, not when a record fills the combo. The tax
    // rule behind it thus runs on a choice and not while records are being shown.
    connect(edtTipoSimplesNacional, &QComboBox::activated, this,
            Protegido(this, kClasse + QStringLiteral("::edtTipoSimplesNacionalExit"), [this] { edtTipoSimplesNacionalExit(); }));
}

// Builds the client tab with its own inner tabs. The builder is bound to the row of CLIENTE; the
// contact controls need a second builder because they belong to another set. Some lesser boxes are
// kept in no member and can be reached just by object name.
void TEdicaoCadastro::ConstruirCliente()
{
    MontadorDoCadastro m(this, &dtsCliente, QStringLiteral("CLIENTE"));
    tbsCliente = NovaGuia(pgcCadastro, QStringLiteral("Cliente"), QStringLiteral("tbsCliente"));
    pgcCliente = new QTabWidget(this);
    pgcCliente->setObjectName(QStringLiteral("pgcCliente"));
    tbsCliente->layout()->addWidget(pgcCliente);

    tbsClientePrincipal = NovaGuia(pgcCliente, QStringLiteral("Principal"), QStringLiteral("tbsClientePrincipal"));
    QFormLayout *f = FormularioDe(tbsClientePrincipal);
    edtSIGLACLI = m.edicao(QStringLiteral("edtSIGLACLI"), QStringLiteral("SIGLACLI"));
    f->addRow(QStringLiteral("Sigla"), edtSIGLACLI);
    // Kept in a local only. The constructor finds this box and the ABC one by object name to give
    // them a tooltip, so the names are part of the wiring.
    auto *relacionamento = m.lista(QStringLiteral("cbxRelacionamento"), QStringLiteral("Relacionamento"));
    f->addRow(QStringLiteral("Relacionamento"), relacionamento);
    auto *abc = m.lista(QStringLiteral("cbxCLASSIFIC"), QStringLiteral("CLASSIFIC"));
    f->addRow(QStringLiteral("ABC"), abc);
    f->addRow(QStringLiteral("Vendedor"), m.pesquisa(QStringLiteral("edtVendedorCliente"), QStringLiteral("cbxVendedorCliente"),
                                                     QStringLiteral("Vendedor"), qryCnsVendedor, QStringLiteral("Numcad"),
                                                     QStringLiteral("Nomecad"), &edtVendedorCliente, &cbxVendedorCliente));
    // A combo that takes free text besides its list. The list is filled in AbrirConsultas from the
    // segments already saved, once that query is open.
    edtSegmento = m.listaLivre(QStringLiteral("edtSegmento"), QStringLiteral("RAMO"));
    f->addRow(QStringLiteral("Segmento de mercado"), edtSegmento);
    f->addRow(QStringLiteral("Desconto (%)"), m.edicao(QStringLiteral("edtDescontoCliente"), QStringLiteral("DESCONTO")));
    f->addRow(QStringLiteral("Comissão (%)"), m.edicao(QStringLiteral("edtComissaoCliente"), QStringLiteral("COMISSAO")));
    f->addRow(QStringLiteral("Convênio"), m.pesquisa(QStringLiteral("edtConvenio"), QStringLiteral("cbxConvenio"),
                                                     QStringLiteral("Convênio"), qryConvenio, QStringLiteral("Número"),
                                                     QStringLiteral("Nome"), &edtConvenio, &cbxConvenio));
    edtConvenio->MenuLookup = QStringLiteral("imcConvenioConsulta");
    edtConvenio->MenuInsert = QStringLiteral("imcConvenioEdicao");
    chkSuspenso = m.marca(QStringLiteral("chkSuspenso"), QStringLiteral("Suspenso"), QStringLiteral("Suspenso"));
    f->addRow(chkSuspenso);
    cbxContabilizarProvisaoCliente = m.marca(QStringLiteral("cbxContabilizarProvisaoCliente"),
                                             QStringLiteral("Contabilizar Provisão"), QStringLiteral("Contabilizar provisões"));
    f->addRow(cbxContabilizarProvisaoCliente);
    // Makes an account box and its "..." button in one row and returns the row. The two controls
    // come back through the reference arguments, which must be the members, since the clicks are
    // connected through them further down.
    const auto contabilizacao = [&](const QString &nome, const QString &coluna, TDBEdicao *&edicao, QPushButton *&botao) {
        auto *linha = new QWidget(this);
        auto *h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        edicao = m.edicao(nome, coluna);
        botao = new QPushButton(QStringLiteral("..."), this);
        // The button's name is taken from the box's by dropping the first three letters:
        // edtContabilizacaoCliente gives btnContabilizacaoCliente. The name passed in must
        // therefore start with a three-letter prefix.
        botao->setObjectName(QStringLiteral("btn") + nome.mid(3));
        botao->setMaximumWidth(28);
        botao->setAutoDefault(false);
        h->addWidget(edicao, 1);
        h->addWidget(botao);
        return linha;
    };
    f->addRow(QStringLiteral("Contabilização"), contabilizacao(QStringLiteral("edtContabilizacaoCliente"), QStringLiteral("CODCTA"),
                                                               edtContabilizacaoCliente, btnContabilizacaoCliente));
    // Kept as a member because the label has to go together with its row when the company does not
    // use advance accounts; AbrirConsultas hides the two separately.
    lblContabilizacaoAdiantamentoCliente = new QLabel(QStringLiteral("Contabilização do adiantamento"), this);
    lblContabilizacaoAdiantamentoCliente->setObjectName(QStringLiteral("lblContabilizacaoAdiantamentoCliente"));
    f->addRow(lblContabilizacaoAdiantamentoCliente,
              contabilizacao(QStringLiteral("edtContabilizacaoAdiantamentoCliente"), QStringLiteral("CODCTAAdiantamento"),
                             edtContabilizacaoAdiantamentoCliente, btnContabilizacaoAdiantamentoCliente));
    f->addRow(QStringLiteral("Tipo de histórico:"), m.lista(QStringLiteral("cbxHistoricoMontadoCliente"), QStringLiteral("HistoricoMontado")));
    {
        // A second builder, so that the column Setor is looked for in the contacts and not in
        // CLIENTE. The grid and the sector box work on the same current contact.
        MontadorDoCadastro c(this, &dtsContatos, QStringLiteral("CONTATOS"));
        wwgContatosCliente = c.grade(QStringLiteral("wwgContatosCliente"), &dtsContatos, kColunasDosContatos);
        tbsClientePrincipal->layout()->addWidget(wwgContatosCliente);
        cbxSetorContatoCliente = c.listaLivre(QStringLiteral("cbxSetorContatoCliente"), QStringLiteral("Setor"));
        // This second form on the tab places the sector box below the grid; adding it to the first
        // form would place it above.
        FormularioDe(tbsClientePrincipal)->addRow(QStringLiteral("Setor do contato"), cbxSetorContatoCliente);
        lblVerContatoCliente = new QLabel(QStringLiteral("<a href=\"#\">Ver mais informações do contato</a>"), this);
        lblVerContatoCliente->setObjectName(QStringLiteral("lblVerContatoCliente"));
        tbsClientePrincipal->layout()->addWidget(lblVerContatoCliente);
    }

    tbsClientePadroes = NovaGuia(pgcCliente, QStringLiteral("Padrões"), QStringLiteral("tbsClientePadroes"));
    f = FormularioDe(tbsClientePadroes);
    f->addRow(QStringLiteral("Transportadora padrão"),
              m.pesquisa(QStringLiteral("edtTransportadoraCliente"), QStringLiteral("cbxTransportadoraCliente"),
                         QStringLiteral("Transportadora"), qryCnsTransportadora, QStringLiteral("Numcad"), QStringLiteral("Nomecad"),
                         &edtTransportadoraCliente, &cbxTransportadoraCliente));
    f->addRow(QStringLiteral("Operação padrão"),
              m.pesquisa(QStringLiteral("edtOperacaoCliente"), QStringLiteral("cbxOperacaoCliente"), QStringLiteral("Código da Operação"),
                         qryOperacao, QStringLiteral("OPERACAO"), QStringLiteral("DESCOPE"), &edtOperacaoCliente,
                         &cbxOperacaoCliente));
    f->addRow(QStringLiteral("CFOP padrão"),
              m.pesquisa(QStringLiteral("edtCodigoFiscalCliente"), QStringLiteral("cbxCodigoFiscalCliente"),
                         QStringLiteral("Código Fiscal"), qryCodfis, QStringLiteral("CODFIS"), QStringLiteral("DESCCOD"),
                         &edtCodigoFiscalCliente, &cbxCodigoFiscalCliente));
    f->addRow(QStringLiteral("Histórico Padrão"), m.edicao(QStringLiteral("edtANOTACOES"), QStringLiteral("ANOTACOES")));
    f->addRow(QStringLiteral("Observação Padrão"), m.edicao(QStringLiteral("edtObservacaoPadrao"), QStringLiteral("ObservaçãoPadrão")));
    f->addRow(QStringLiteral("Região"), m.pesquisa(QStringLiteral("edtRegiaoCliente"), QStringLiteral("cbxRegiaoCliente"),
                                                   QStringLiteral("CODREGIAO"), qryRegiao, QStringLiteral("CODREGIAO"),
                                                   QStringLiteral("DESCRICAO"), &edtRegiaoCliente, &cbxRegiaoCliente));
    edtRegiaoCliente->MenuLookup = QStringLiteral("CadastroRegiaoConsulta");
    edtRegiaoCliente->MenuInsert = QStringLiteral("CadastroRegiaoEdicao");

    tbsClienteEntrega = NovaGuia(pgcCliente, QStringLiteral("Endereço de entrega"), QStringLiteral("tbsClienteEntrega"));
    f = FormularioDe(tbsClienteEntrega);
    // Builds an address block from a suffix that completes both control and column names: with
    // "ENT" the street box is edtENDENT on column ENDENT, and with "COB" it is edtENDCOB on
    // ENDCOB. The state and city boxes are returned through references. A suffix works only if
    // CLIENTE has the whole family of columns.
    const auto endereco = [&](QFormLayout *form, const QString &sufixo, TDBEdicaoPesquisa *&estado, TDBEdicaoPesquisa *&cidade) {
        form->addRow(QStringLiteral("Logradouro"), m.edicao(QStringLiteral("edtEND") + sufixo, QStringLiteral("END") + sufixo));
        form->addRow(QStringLiteral("Número"), m.edicao(QStringLiteral("edtNUM") + sufixo, QStringLiteral("NUM") + sufixo));
        form->addRow(QStringLiteral("Complemento"), m.edicao(QStringLiteral("edtCOMP") + sufixo, QStringLiteral("COMP") + sufixo));
        form->addRow(QStringLiteral("Bairro"), m.edicao(QStringLiteral("edtBAIRRO") + sufixo, QStringLiteral("BAIRRO") + sufixo));
        estado = new TDBEdicaoPesquisa(this);
        estado->setObjectName(QStringLiteral("edtESTADO") + sufixo);
        estado->DefinirDataSource(&dtsCliente);
        estado->DefinirDataField(QStringLiteral("ESTADO") + sufixo);
        estado->DefinirLookupTable(&qryEstados);
        estado->LookupField = QStringLiteral("Estado");
        estado->Selected = {QStringLiteral("Estado\t4\tUF"), QStringLiteral("Nome\t30\tNome")};
        estado->CanBeBlank = true;
        form->addRow(QStringLiteral("UF"), estado);
        // The city boxes do not follow the rule of the other names: the suffix is in small
        // letters, edtCidadeent or edtCidadecob, while the column stays in capitals. Any suffix
        // other than ENT gets the billing name.
        const QString nomeCidade = sufixo == u"ENT" ? QStringLiteral("edtCidadeent") : QStringLiteral("edtCidadecob");
        cidade = NovaCidade(this, nomeCidade, &dtsCliente, QStringLiteral("CIDADE") + sufixo);
        form->addRow(QStringLiteral("Município"), cidade);
        form->addRow(QStringLiteral("CEP"), m.edicao(QStringLiteral("edtCEP") + sufixo, QStringLiteral("CEP") + sufixo));
        form->addRow(QStringLiteral("Telefone"), m.edicao(QStringLiteral("edtFONE") + sufixo, QStringLiteral("FONE") + sufixo));
    };
    endereco(f, QStringLiteral("ENT"), edtESTADOENT, edtCidadeent);
    f->addRow(QStringLiteral("Ônibus"), m.edicao(QStringLiteral("edtONIBUSENT"), QStringLiteral("ONIBUSENT")));

    tbsClienteCobranca = NovaGuia(pgcCliente, QStringLiteral("Cobrança"), QStringLiteral("tbsClienteCobranca"));
    f = FormularioDe(tbsClienteCobranca);
    f->addRow(QStringLiteral("Responsável para cobrança"),
              m.pesquisa(QStringLiteral("edtResponsavel"), QStringLiteral("cbxResponsavel"), QStringLiteral("RESPONSAVEL"), qryCadastro,
                         QStringLiteral("Numcad"), QStringLiteral("Nomecad"), &edtResponsavel, &cbxResponsavel));
    lblPorcAbatCredito = new QLabel(QStringLiteral("Porcentual de abatimento para os créditos:"), this);
    lblPorcAbatCredito->setObjectName(QStringLiteral("lblPorcAbatCredito"));
    edtPorcAbatCredito = m.edicao(QStringLiteral("edtPorcAbatCredito"), QStringLiteral("PorcAbatCredito"));
    f->addRow(lblPorcAbatCredito, edtPorcAbatCredito);
    f->addRow(QStringLiteral("Limite de Crédito"), m.edicao(QStringLiteral("edtLIMCREDIT"), QStringLiteral("LIMCREDIT")));
    chkClienteExcecaoAtraso = m.marca(QStringLiteral("chkClienteExcecaoAtraso"), QStringLiteral("ExceçãoClientesEmAtraso"),
                                      QStringLiteral("Cliente exceção no controle de clientes em atraso"));
    // Same column as the box above, with the opposite wording: one says the client is an
    // exception, the other that late documents are to be shown. The final true goes with this
    // reversed wording; the other boxes that state the contrary of their column pass it as well.
    chkMostrarAtrasoNasVendas = m.marca(QStringLiteral("chkMostrarAtrasoNasVendas"), QStringLiteral("ExceçãoClientesEmAtraso"),
                                        QStringLiteral("Mostrar informação de documentos em atraso nas vendas"), true);
    f->addRow(chkClienteExcecaoAtraso);
    f->addRow(chkMostrarAtrasoNasVendas);
    QGroupBox *cobranca = GrupoDoCadastro(tbsClienteCobranca, QStringLiteral("Endereço de cobrança"), QStringLiteral("grpEnderecoCobranca"));
    QFormLayout *fc = FormDoGrupo(cobranca);
    fc->addRow(QStringLiteral("Periodicidade"), m.lista(QStringLiteral("cbxFORMREC"), QStringLiteral("FORMREC")));
    fc->addRow(QStringLiteral("Dia"), m.edicao(QStringLiteral("edtDIACOB"), QStringLiteral("DIACOB")));
    fc->addRow(QStringLiteral("Documento a ser gerado"),
               m.pesquisa(QStringLiteral("edtDOCCOB"), QStringLiteral("cbxDOCCOB"), QStringLiteral("DOCCOB"), qryDocument,
                          QStringLiteral("CODDOC"), QStringLiteral("DESCDOC"), &edtDOCCOB, &cbxDOCCOB));
    edtDOCCOB->MenuLookup = QStringLiteral("TabelaDocumentoConsulta");
    edtDOCCOB->MenuInsert = QStringLiteral("TabelaDocumentoEdicao");
    // The same builder of addresses serves the billing group, this time on the group's form and
    // not on the tab's.
    endereco(fc, QStringLiteral("COB"), edtESTADOCOB, edtCidadecob);
    fc->addRow(QStringLiteral("Contato"), m.edicao(QStringLiteral("edtCONTATOCOB"), QStringLiteral("CONTATOCOB")));
    fc->addRow(QStringLiteral("e-mail"), m.edicao(QStringLiteral("edtEMAILCOB"), QStringLiteral("EMAILCOB")));

    tbsClienteTributos = NovaGuia(pgcCliente, QStringLiteral("Tributos"), QStringLiteral("tbsClienteTributos"));
    f = FormularioDe(tbsClienteTributos);
    cbxCONTICMS = m.lista(QStringLiteral("cbxCONTICMS"), QStringLiteral("CONTICMS"));
    f->addRow(QStringLiteral("Contribuinte do ICMS"), cbxCONTICMS);
    cbxAPLICACAO = m.lista(QStringLiteral("cbxAPLICACAO"), QStringLiteral("APLICACAO"));
    f->addRow(QStringLiteral("Aplicação das compras"), cbxAPLICACAO);
    chkClienteContribuinteIPI = m.marca(QStringLiteral("chkClienteContribuinteIPI"), QStringLiteral("ContribuinteIPI"),
                                        QStringLiteral("Calcular IPI"));
    f->addRow(chkClienteContribuinteIPI);
    cbxCSTIPI = m.lista(QStringLiteral("cbxCSTIPI"), QStringLiteral("CSTIPI"));
    f->addRow(QStringLiteral("Código da Situação Tributária do IPI"), cbxCSTIPI);
    f->addRow(QStringLiteral("Observação fiscal padrão para cliente não cálculo do IPI"),
              m.pesquisa(QStringLiteral("edtObsNaoContribuinteIPI"), QStringLiteral("cbxObsNaoContribuinteIPI"),
                         QStringLiteral("ObsNãoContribuinteIPI"), qryObservacao, QStringLiteral("CODOBS"), QStringLiteral("DESCOBS"),
                         &edtObsNaoContribuinteIPI, &cbxObsNaoContribuinteIPI));
    edtObsNaoContribuinteIPI->MenuLookup = QStringLiteral("imtObservacaoConsulta");
    edtObsNaoContribuinteIPI->MenuInsert = QStringLiteral("imtObservacaoEdicao");
    // The caption is a negative, hence the final true. The box feeds the tax part under the name
    // of its member, cbxGerarDebitoPISCOFINS, which states the positive; read the caption, not the
    // name, to know what a tick means to the user.
    cbxGerarDebitoPISCOFINS = m.marca(QStringLiteral("cbxGerarDebitoPISCOFINS"), QStringLiteral("RetemPISCOFINS"),
                                      QStringLiteral("Não gerar débito de PIS/COFINS"), true);
    f->addRow(cbxGerarDebitoPISCOFINS);
    cbxCSTPISCOFINS = m.lista(QStringLiteral("cbxCSTPISCOFINS"), QStringLiteral("CSTPISCOFINS"));
    f->addRow(QStringLiteral("CST do PIS/COFINS"), cbxCSTPISCOFINS);
    chkInformaGTINNFe = m.marca(QStringLiteral("chkInformaGTINNFe"), QStringLiteral("InformaGTINNFe"),
                                QStringLiteral("Não informar GTIN das mercadorias na NFe"), true);
    f->addRow(chkInformaGTINNFe);
    chkRetemISS = m.marca(QStringLiteral("chkRetemISS"), QStringLiteral("RetemISS"), QStringLiteral("Retem ISS"));
    f->addRow(chkRetemISS);
    chkRetemTributosFederaisVenda = m.marca(QStringLiteral("chkRetemTributosFederaisVenda"), QStringLiteral("RetentorCSLL_COFINS_PIS"),
                                            QStringLiteral("Retem Tributos Federais"));
    f->addRow(chkRetemTributosFederaisVenda);
    // The three withholding boxes sit in a panel of their own so that the tax part, which receives
    // the panel, can treat them as one block under the general box above.
    pnlRetencoesCliente = new QWidget(this);
    pnlRetencoesCliente->setObjectName(QStringLiteral("pnlRetencoesCliente"));
    {
        auto *h = new QHBoxLayout(pnlRetencoesCliente);
        chkRetentorPIS = m.marca(QStringLiteral("chkRetentorPIS"), QStringLiteral("RetentorPIS"), QStringLiteral("Retem PIS"));
        chkRetentorCOFINS = m.marca(QStringLiteral("chkRetentorCOFINS"), QStringLiteral("RetentorCOFINS"), QStringLiteral("Retem COFINS"));
        chkRetentorCSLL = m.marca(QStringLiteral("chkRetentorCSLL"), QStringLiteral("RetentorCSLL"), QStringLiteral("Retem CSLL"));
        h->addWidget(chkRetentorPIS);
        h->addWidget(chkRetentorCOFINS);
        h->addWidget(chkRetentorCSLL);
    }
    f->addRow(pnlRetencoesCliente);

    tbsClienteVendas = NovaGuia(pgcCliente, QStringLiteral("Vendas"), QStringLiteral("tbsClienteVendas"));
    // The label and the grid exist in any system, but AbrirConsultas hides them and leaves their
    // set closed unless the selected system is VS.
    lblDescontoPorGrupo = new QLabel(QStringLiteral("Desconto por grupo de produtos"), this);
    lblDescontoPorGrupo->setObjectName(QStringLiteral("lblDescontoPorGrupo"));
    tbsClienteVendas->layout()->addWidget(lblDescontoPorGrupo);
    grdGrupcli = m.grade(QStringLiteral("grdGrupcli"), &dtsGrupcli,
                         {QStringLiteral("TIPREF\t12\tGrupo"), QStringLiteral("DESCONTO\t10\tDesconto")});
    tbsClienteVendas->layout()->addWidget(grdGrupcli);
    FormularioDe(tbsClienteVendas)
        ->addRow(QStringLiteral("Desconto contratual (%)"), m.edicao(QStringLiteral("edtDescontoContratual"), QStringLiteral("DescontoContratual")));

    tbsClienteANP = NovaGuia(pgcCliente, QStringLiteral("ANP"), QStringLiteral("tbsClienteANP"));
    f = FormularioDe(tbsClienteANP);
    f->addRow(QStringLiteral("Instalação"), m.edicao(QStringLiteral("edtInstalacao2ANPCliente"), QStringLiteral("Instalação2ANP")));
    f->addRow(QStringLiteral("Operação"), m.edicao(QStringLiteral("edtOperacaoANPCliente"), QStringLiteral("OperaçãoANP")));
    f->addRow(QStringLiteral("Município"), m.edicao(QStringLiteral("edtCodigoANPMunicipioCliente"), QStringLiteral("CódigoANPMunicípio")));
    f->addRow(QStringLiteral("Atividade econômica"),
              m.edicao(QStringLiteral("edtCodigoANPAtividadeEconCliente"), QStringLiteral("CódigoANPAtividadeEcon")));

    // These three boxes hold the number of another registration, so they name the same search and
    // editing windows as the name box of the general tab.
    for (TDBEdicao *e : {edtVendedorCliente, edtTransportadoraCliente, edtResponsavel}) {
        e->MenuLookup = QStringLiteral("CadastroGeralConsulta");
        e->MenuInsert = QStringLiteral("CadastroGeralEdicao");
    }
    // clicked reports a user's action alone. With toggled or stateChanged, showing a record would
    // also run the tax evaluation and could alter a record that was merely being looked at.
    connect(chkClienteContribuinteIPI, &QCheckBox::clicked, this,
            Protegido(this, kClasse + QStringLiteral("::chkClienteContribuinteIPIClick"), [this] { chkClienteContribuinteIPIClick(); }));
    connect(cbxGerarDebitoPISCOFINS, &QCheckBox::clicked, this,
            Protegido(this, kClasse + QStringLiteral("::cbxGerarDebitoPISCOFINSClick"), [this] { cbxGerarDebitoPISCOFINSClick(); }));
    connect(chkRetemTributosFederaisVenda, &QCheckBox::clicked, this,
            Protegido(this, kClasse + QStringLiteral("::chkRetemTributosFederaisVendaClick"),
                      [this] { chkRetemTributosFederaisVendaClick(); }));
    connect(cbxContabilizarProvisaoCliente, &QCheckBox::clicked, this,
            Protegido(this, kClasse + QStringLiteral("::cbxContabilizarProvisaoClienteClick"),
                      [this] { cbxContabilizarProvisaoClienteClick(); }));
    connect(btnContabilizacaoCliente, &QPushButton::clicked, this,
            Protegido(this, kClasse + QStringLiteral("::edtContabilizacaoClienteButtonClick"),
                      [this] { edtContabilizacaoClienteButtonClick(); }));
    connect(btnContabilizacaoAdiantamentoCliente, &QPushButton::clicked, this,
            Protegido(this, kClasse + QStringLiteral("::edtContabilizacaoAdiantamentoClienteButtonClick"),
                      [this] { edtContabilizacaoAdiantamentoClienteButtonClick(); }));
    // A double click on the grid and the link below it lead to the same method, which opens the
    // current contact.
    connect(wwgContatosCliente, &TGradeEdicao::duploClique, this,
            Protegido(this, kClasse + QStringLiteral("::wwgContatosClienteDblClick"), [this] { wwgContatosClienteDblClick(); }));
    connect(lblVerContatoCliente, &QLabel::linkActivated, this,
            Protegido(this, kClasse + QStringLiteral("::wwgContatosClienteDblClick"), [this] { wwgContatosClienteDblClick(); }));
}

// Builds the supplier tab on the same plan as the client's. CLIENTE and FORNEC share column names,
// such as CODCTA, so the controls carry the role in their object names; equal names would make a
// search by name return whichever came first.
void TEdicaoCadastro::ConstruirFornecedor()
{
    MontadorDoCadastro m(this, &dtsFornecedor, QStringLiteral("FORNEC"));
    tbsFornecedor = NovaGuia(pgcCadastro, QStringLiteral("Fornecedor"), QStringLiteral("tbsFornecedor"));
    pgcFornecedor = new QTabWidget(this);
    pgcFornecedor->setObjectName(QStringLiteral("pgcFornecedor"));
    tbsFornecedor->layout()->addWidget(pgcFornecedor);

    tbsFornecedorPrincipal = NovaGuia(pgcFornecedor, QStringLiteral("Principal"), QStringLiteral("tbsFornecedorPrincipal"));
    QFormLayout *f = FormularioDe(tbsFornecedorPrincipal);
    edtSIGLAFOR = m.edicao(QStringLiteral("edtSIGLAFOR"), QStringLiteral("SIGLAFOR"));
    f->addRow(QStringLiteral("Sigla"), edtSIGLAFOR);
    edtSegmentoFornecedor = m.listaLivre(QStringLiteral("edtSegmentoFornecedor"), QStringLiteral("SegmentodeMercado"));
    f->addRow(QStringLiteral("Segmento de mercado"), edtSegmentoFornecedor);
    cbxPorte = m.lista(QStringLiteral("cbxPorte"), QStringLiteral("Porte"));
    f->addRow(QStringLiteral("Porte da empresa"), cbxPorte);
    cbxContabilizarProvisaoFornecedor = m.marca(QStringLiteral("cbxContabilizarProvisaoFornecedor"),
                                                QStringLiteral("Contabilizar Provisão"), QStringLiteral("Contabilizar provisões"));
    f->addRow(cbxContabilizarProvisaoFornecedor);
    // Like the client's row maker, but the button's name is passed in full. The box and the button
    // again come back through the members given by reference.
    const auto contabilizacao = [&](const QString &nome, const QString &botaoNome, const QString &coluna, TDBEdicao *&edicao,
                                    QPushButton *&botao) {
        auto *linha = new QWidget(this);
        auto *h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        edicao = m.edicao(nome, coluna);
        botao = new QPushButton(QStringLiteral("..."), this);
        botao->setObjectName(botaoNome);
        botao->setMaximumWidth(28);
        botao->setAutoDefault(false);
        h->addWidget(edicao, 1);
        h->addWidget(botao);
        return linha;
    };
    f->addRow(QStringLiteral("Contabilização"),
              contabilizacao(QStringLiteral("edtContabilizacaoFornecedor"), QStringLiteral("btnContabilizacaoFornecedor"),
                             QStringLiteral("CODCTA"), edtContabilizacaoFornecedor, btnContabilizacaoFornecedor));
    lblContabilizacaoAdiantamentoFornecedor = new QLabel(QStringLiteral("Contabilização do adiantamento"), this);
    lblContabilizacaoAdiantamentoFornecedor->setObjectName(QStringLiteral("lblContabilizacaoAdiantamentoFornecedor"));
    f->addRow(lblContabilizacaoAdiantamentoFornecedor,
              contabilizacao(QStringLiteral("edtContabilizacaoAdiantamentoFornec"), QStringLiteral("btnContabilizacaoAdiantamentoFornec"),
                             QStringLiteral("CODCTAAdiantamento"), edtContabilizacaoAdiantamentoFornec,
                             btnContabilizacaoAdiantamentoFornec));
    f->addRow(QStringLiteral("Tipo de histórico:"), m.lista(QStringLiteral("cbxHistoricoMontadoFornecedor"), QStringLiteral("HistoricoMontado")));
    // This box is kept in no member; CriarPartes finds it by its object name to connect its click.
    // Its column is itself a negative, so caption and column agree and no reversal is asked for.
    f->addRow(m.marca(QStringLiteral("chkNaoPrecisaOSNasContratacoes"), QStringLiteral("NaoPrecisaOSNasContratacoes"),
                      QStringLiteral("Não precisa informar OS nas contratações")));
    {
        MontadorDoCadastro c(this, &dtsContatos, QStringLiteral("CONTATOS"));
        // A second view of the same contact set: choosing a row here also moves the current
        // contact of the client's grid, which is why one double-click method serves both grids.
        wwgContatosFornecedor = c.grade(QStringLiteral("wwgContatosFornecedor"), &dtsContatos, kColunasDosContatos);
        tbsFornecedorPrincipal->layout()->addWidget(wwgContatosFornecedor);
        lblVerContatoFornecedor = new QLabel(QStringLiteral("<a href=\"#\">Ver mais informações do contato</a>"), this);
        lblVerContatoFornecedor->setObjectName(QStringLiteral("lblVerContatoFornecedor"));
        tbsFornecedorPrincipal->layout()->addWidget(lblVerContatoFornecedor);
    }
    QGroupBox *pagamento = GrupoDoCadastro(tbsFornecedorPrincipal, QStringLiteral("Dados para pagamento"), QStringLiteral("grpDadosPagamento"));
    QFormLayout *fp = FormDoGrupo(pagamento);
    fp->addRow(QStringLiteral("Banco"), m.edicao(QStringLiteral("edtCODBANCO"), QStringLiteral("CODBANCO")));
    fp->addRow(QStringLiteral("Agência"), m.edicao(QStringLiteral("edtNUMAGENCIA"), QStringLiteral("NUMAGENCIA")));
    fp->addRow(QStringLiteral("Nome"), m.edicao(QStringLiteral("edtNOMAGENCIA"), QStringLiteral("NOMAGENCIA")));
    fp->addRow(QStringLiteral("Endereço"), m.edicao(QStringLiteral("edtENDAGENCIA"), QStringLiteral("ENDAGENCIA")));
    fp->addRow(QStringLiteral("Número da conta"), m.edicao(QStringLiteral("edtCONTABANCO"), QStringLiteral("CONTABANCO")));
    cbxTIPOCONTA = m.lista(QStringLiteral("cbxTIPOCONTA"), QStringLiteral("TIPOCONTA"));
    fp->addRow(QStringLiteral("Tipo de conta"), cbxTIPOCONTA);
    fp->addRow(QStringLiteral("Câmara de compensação"), m.edicao(QStringLiteral("edtCAMCOMP"), QStringLiteral("CAMCOMP")));
    cbxFormaPagamento = m.lista(QStringLiteral("cbxFormaPagamento"), QStringLiteral("FormaPagamento"));
    fp->addRow(QStringLiteral("Forma de pagamento"), cbxFormaPagamento);
    edtOperacaoPadrao = m.edicao(QStringLiteral("edtOperacaoPadrao"), QStringLiteral("OperacaoPadrao"));
    fp->addRow(QStringLiteral("Operação padrão"), edtOperacaoPadrao);
    fp->addRow(QStringLiteral("Desconto padrão"), m.edicao(QStringLiteral("edtDescontoPadrao"), QStringLiteral("DescontoPadrao")));
    // The type and the key go together: the PIX part receives both, reacts when the type changes
    // and again when either control is left.
    cbxTipoChavePix = m.lista(QStringLiteral("cbxTipoChavePix"), QStringLiteral("TipoChavePIX"));
    fp->addRow(QStringLiteral("Tipo de chave PIX"), cbxTipoChavePix);
    edtChavePIX = m.edicao(QStringLiteral("edtChavePIX"), QStringLiteral("ChavePIX"));
    fp->addRow(QStringLiteral("Chave PIX"), edtChavePIX);

    tbsFornecedorTributos = NovaGuia(pgcFornecedor, QStringLiteral("Tributos"), QStringLiteral("tbsFornecedorTributos"));
    QGroupBox *tributos = GrupoDoCadastro(tbsFornecedorTributos, QStringLiteral("Tributos"), QStringLiteral("grpTributosFornecedor"));
    QFormLayout *ft = FormDoGrupo(tributos);
    // "Não gerar crédito" over a column that says there is credit, so the reversed form is used.
    // AbrirConsultas hides the box unless the company's CalcularPIS is "S".
    chkNaoGerarCreditoPIS = m.marca(QStringLiteral("chkNaoGerarCreditoPIS"), QStringLiteral("Crédito PIS"),
                                    QStringLiteral("Não gerar crédito de PIS/COFINS"), true);
    chkRetemPIS = m.marca(QStringLiteral("chkRetemPIS"), QStringLiteral("RetemPIS"), QStringLiteral("Reter PIS"));
    chkRetemCOFINS = m.marca(QStringLiteral("chkRetemCOFINS"), QStringLiteral("RetemCOFINS"), QStringLiteral("Reter COFINS"));
    chkRetemCSLL = m.marca(QStringLiteral("chkRetemCSLL"), QStringLiteral("RetemCSLL"), QStringLiteral("Reter CSLL"));
    for (QWidget *w : {static_cast<QWidget *>(chkNaoGerarCreditoPIS), static_cast<QWidget *>(chkRetemPIS),
                       static_cast<QWidget *>(chkRetemCOFINS), static_cast<QWidget *>(chkRetemCSLL)})
        ft->addRow(w);
    QGroupBox *codigos = GrupoDoCadastro(tbsFornecedorTributos, QStringLiteral("Códigos para recolhimento das retenções"),
                               QStringLiteral("grpCodigosRetencao"));
    QFormLayout *fr = FormDoGrupo(codigos);
    fr->addRow(QStringLiteral("IRRF:"), m.edicao(QStringLiteral("edtCodigoRetencaoIRRF"), QStringLiteral("CódigoRetençãoIRRF")));
    fr->addRow(QStringLiteral("PIS:"), m.edicao(QStringLiteral("edtCodigoRetencaoPIS"), QStringLiteral("CódigoRetençãoPIS")));
    fr->addRow(QStringLiteral("COFINS:"), m.edicao(QStringLiteral("edtCodigoRetencaoCOFINS"), QStringLiteral("CódigoRetençãoCOFINS")));
    fr->addRow(QStringLiteral("CSLL:"), m.edicao(QStringLiteral("edtCodigoRetencaoCSLL"), QStringLiteral("CódigoRetençãoCSLL")));
    fr->addRow(QStringLiteral("PIS/COFINS/CSLL:"), m.edicao(QStringLiteral("edtCodigoRetencaoTF"), QStringLiteral("CódigoRetençãoTF")));
    // The supplier's row has its own copy of this mark, shown here but not open to the user: as
    // the caption says, it is given on the general tab. The rural producer box below works the
    // same way.
    chkOptanteSimplesNacional = m.marca(QStringLiteral("chkOptanteSimplesNacional"), QStringLiteral("OptanteSimplesNacional"),
                                        QStringLiteral("Simples Nacional - informar na guia Principal"));
    chkOptanteSimplesNacional->setEnabled(false);
    chkFornecedorContribuinteIPI = m.marca(QStringLiteral("chkFornecedorContribuinteIPI"), QStringLiteral("ContribuinteIPI"),
                                           QStringLiteral("Contribuinte do IPI"));
    chkFornecedorCONTICMS = m.marca(QStringLiteral("chkFornecedorCONTICMS"), QStringLiteral("CONTICMS"), QStringLiteral("Contribuinte ICMS"));
    chkProdutorRuralFornecedor = m.marca(QStringLiteral("chkProdutorRuralFornecedor"), QStringLiteral("eProdutorRural"),
                                         QStringLiteral("Produtor Rural - informar na guia Principal"));
    chkProdutorRuralFornecedor->setEnabled(false);
    chkNotaEmitidaPelaPBH = m.marca(QStringLiteral("chkNotaEmitidaPelaPBH"), QStringLiteral("NotaEmitidaPelaPBH"),
                                    QStringLiteral("Nota de serviço emitida pela PBH"));
    chkETerceiro = m.marca(QStringLiteral("chkETerceiro"), QStringLiteral("ETerceiro"),
                           QStringLiteral("Usar categorias específicas de terceiros nas contratações de serviços e RPA´s"));
    chkOptanteCPRB = m.marca(QStringLiteral("chkOptanteCPRB"), QStringLiteral("OptanteCPRB"), QStringLiteral("Optante pela CPRB"));
    for (QWidget *w : {static_cast<QWidget *>(chkOptanteSimplesNacional), static_cast<QWidget *>(chkFornecedorContribuinteIPI),
                       static_cast<QWidget *>(chkFornecedorCONTICMS), static_cast<QWidget *>(chkProdutorRuralFornecedor),
                       static_cast<QWidget *>(chkNotaEmitidaPelaPBH), static_cast<QWidget *>(chkETerceiro),
                       static_cast<QWidget *>(chkOptanteCPRB)})
        ft->addRow(w);

    tbsFornecedorCompras = NovaGuia(pgcFornecedor, QStringLiteral("Compras"), QStringLiteral("tbsFornecedorCompras"));
    tbsFornecedorCompras->layout()->addWidget(new QLabel(QStringLiteral("Linhas de fornecimento"), this));
    grdGrupfor = m.grade(QStringLiteral("grdGrupfor"), &dtsGrupfor, {QStringLiteral("TIPREF\t12\tGrupo")});
    tbsFornecedorCompras->layout()->addWidget(grdGrupfor);

    tbsFornecedorQualidade = NovaGuia(pgcFornecedor, QStringLiteral("Qualidade"), QStringLiteral("tbsFornecedorQualidade"));
    QGroupBox *qualificacao = GrupoDoCadastro(tbsFornecedorQualidade, QStringLiteral("Qualificação"), QStringLiteral("grpQualificacao"));
    QFormLayout *fq = FormDoGrupo(qualificacao);
    // Column and caption of each quality mark. The text is UTF-8 in plain char arrays, so it has
    // to go through fromUtf8 or the accents would break and the column would not be found.
    const std::pair<const char *, const char *> qualificacoes[] = {
        {"QualifISO9001", "Qualificado por ter sistema da qualidade ABNT NBR ISO 9001:2008"},
        {"QualifNormaTécnica", "Qualificado por atender norma técnica"},
        {"QualifVisitaTécnica", "Qualificado por visita técnica"},
        {"QualifTesteAmostra", "Qualificado por teste de amostra"},
        {"QualifIndicação", "Qualificado por indicação"},
        {"QualifServiçoExecutado", "Qualificado por serviço executado"},
        {"QualifDesempenhoHistórico", "Qualificado pelo desempenho histórico"},
        {"QualifExclusividadeMercado", "Qualificado por exclusividade no mercado"}};
    // The object name is "chk" plus the column, accents included: QualifISO9001 gives
    // chkQualifISO9001. CriarPartes relies on that start to connect the clicks.
    for (const auto &[coluna, legenda] : qualificacoes)
        fq->addRow(m.marca(QStringLiteral("chk") + QString::fromUtf8(coluna), QString::fromUtf8(coluna), QString::fromUtf8(legenda)));
    fq->addRow(QStringLiteral("Observação"), m.edicao(QStringLiteral("edtQualifObservacao"), QStringLiteral("QualifObservação")));
    grpFaturamentoTerceirizado =
        GrupoDoCadastro(tbsFornecedorQualidade, QStringLiteral("Faturamento terceirizado"), QStringLiteral("grpFaturamentoTerceirizado"));
    QFormLayout *fft = FormDoGrupo(grpFaturamentoTerceirizado);
    fft->addRow(QStringLiteral("Cliente"), m.pesquisa(QStringLiteral("edtClienteFaturamento"), QStringLiteral("cbxClienteFaturamento"),
                                                      QStringLiteral("Cliente"), qryCnsCliente, QStringLiteral("Numcad"),
                                                      QStringLiteral("Nomecad"), &edtClienteFaturamento, &cbxClienteFaturamento));
    edtClienteFaturamento->MenuLookup = QStringLiteral("CadastroGeralConsulta");
    edtClienteFaturamento->MenuInsert = QStringLiteral("CadastroGeralEdicao");
    fft->addRow(QStringLiteral("Valor de venda"), m.edicao(QStringLiteral("edtValorVendaServico"), QStringLiteral("ValorVendaServiço")));
    fft->addRow(QStringLiteral("Adicional (%)"),
                m.edicao(QStringLiteral("edtAdicionalValorContratado"), QStringLiteral("AdicionalValorContratado")));

    tbsFornecedorANP = NovaGuia(pgcFornecedor, QStringLiteral("ANP"), QStringLiteral("tbsFornecedorANP"));
    grpANPFornecedor = GrupoDoCadastro(tbsFornecedorANP, QStringLiteral("ANP"), QStringLiteral("grpANPFornecedor"));
    QFormLayout *fa = FormDoGrupo(grpANPFornecedor);
    fa->addRow(QStringLiteral("Instalação"), m.edicao(QStringLiteral("edtInstalacao2ANPFornecedor"), QStringLiteral("Instalação2ANP")));
    fa->addRow(QStringLiteral("Operação"), m.edicao(QStringLiteral("edtOperacaoANPFornecedor"), QStringLiteral("OperaçãoANP")));
    fa->addRow(QStringLiteral("Município"),
               m.edicao(QStringLiteral("edtCodigoANPMunicipioFornecedor"), QStringLiteral("CódigoANPMunicípio")));
    fa->addRow(QStringLiteral("Atividade econômica"),
               m.edicao(QStringLiteral("edtCodigoANPAtividadeEconFornecedor"), QStringLiteral("CódigoANPAtividadeEcon")));
    // Disabling the group disables the boxes inside it too, so their values are shown and cannot
    // be typed over.
    grpANPFornecedor->setEnabled(false);

    connect(cbxContabilizarProvisaoFornecedor, &QCheckBox::clicked, this,
            Protegido(this, kClasse + QStringLiteral("::cbxContabilizarProvisaoFornecedorClick"),
                      [this] { cbxContabilizarProvisaoFornecedorClick(); }));
    connect(btnContabilizacaoFornecedor, &QPushButton::clicked, this,
            Protegido(this, kClasse + QStringLiteral("::edtContabilizacaoFornecedorButtonClick"),
                      [this] { edtContabilizacaoFornecedorButtonClick(); }));
    connect(btnContabilizacaoAdiantamentoFornec, &QPushButton::clicked, this,
            Protegido(this, kClasse + QStringLiteral("::edtContabilizacaoAdiantamentoFornecButtonClick"),
                      [this] { edtContabilizacaoAdiantamentoFornecButtonClick(); }));
    // Unlike activated, this signal can also come from a change made by the program, such as
    // another supplier's row being shown, so the PIX part's method must not assume that the user
    // made the choice.
    connect(cbxTipoChavePix, &QComboBox::currentIndexChanged, this,
            Protegido(this, kClasse + QStringLiteral("::cbxTipoChavePixChange"), [this] { cbxTipoChavePixChange(); }));
    connect(wwgContatosFornecedor, &TGradeEdicao::duploClique, this,
            Protegido(this, kClasse + QStringLiteral("::wwgContatosClienteDblClick"), [this] { wwgContatosClienteDblClick(); }));
    connect(lblVerContatoFornecedor, &QLabel::linkActivated, this,
            Protegido(this, kClasse + QStringLiteral("::wwgContatosClienteDblClick"), [this] { wwgContatosClienteDblClick(); }));
    // There is no suitable signal for leaving a combo, so the focus-out of both PIX controls is
    // caught in eventFilter.
    cbxTipoChavePix->installEventFilter(this);
    edtChavePIX->installEventFilter(this);
}

// Builds the student tab: a long run of plain boxes made from a table, followed by grids on five
// detail sets. The boxes have no members; they work through their bindings alone.
void TEdicaoCadastro::ConstruirAluno()
{
    MontadorDoCadastro m(this, &dtsAluno, QStringLiteral("aluno"));
    tbsAluno = NovaGuia(pgcCadastro, QStringLiteral("Aluno"), QStringLiteral("tbsAluno"));
    QFormLayout *f = FormularioDe(tbsAluno);
    // Column and caption. They are mostly equal, but not for "e-mail", shown as "2º e-mail:". The
    // left text must match the column exactly, spaces and accents included.
    const std::pair<const char *, const char *> campos[] = {
        {"Matrícula", "Matrícula"}, {"Naturalidade", "Naturalidade"}, {"Naturalidade Cidade", "Naturalidade Cidade"},
        {"Estado Civil", "Estado Civil"}, {"Logradouro", "Logradouro"}, {"Bairro", "Bairro"}, {"Cidade", "Cidade"},
        {"Estado", "Estado"}, {"CEP", "CEP"}, {"Celular", "Celular"}, {"Telefone Comercial", "Telefone Comercial"},
        {"Residencial", "Residencial"}, {"e-mail", "2º e-mail:"}, {"Pai", "Pai"}, {"Profissão Pai", "Profissão Pai"},
        {"Instrução Pai", "Instrução Pai"}, {"Mãe", "Mãe"}, {"Profissão Mãe", "Profissão Mãe"}, {"Instrução Mãe", "Instrução Mãe"},
        {"Empresa", "Empresa"}, {"Natureza", "Natureza"}, {"Meses Serviço", "Meses Serviço"}, {"FuncSobResp", "FuncSobResp"},
        {"Cargo", "Cargo"}, {"Vínculo", "Vínculo"}, {"Atividade", "Atividade"}, {"FuncOrg", "FuncOrg"},
        {"FuncSobRespDireta", "FuncSobRespDireta"}};
    for (const auto &[coluna, legenda] : campos) {
        QString nome = QString::fromUtf8(coluna);
        // Spaces and hyphens are taken out for the object name only: "Naturalidade Cidade" gives
        // edtAlunoNaturalidadeCidade and "e-mail" gives edtAlunoemail. The binding still uses the
        // column's real name.
        nome.remove(u' ').remove(u'-');
        f->addRow(QString::fromUtf8(legenda), m.edicao(QStringLiteral("edtAluno") + nome, QString::fromUtf8(coluna)));
    }
    grdSituacaoDoAluno = m.grade(QStringLiteral("grdSituacaoDoAluno"), &dtsSituacaoDoAluno, {QStringLiteral("Código\t10\tSituação")});
    grdFuncoes = m.grade(QStringLiteral("grdFuncoes"), &dtsFuncoes, {QStringLiteral("Função\t30\tFunção"), QStringLiteral("Obs\t30\tObs")});
    // AbrirConsultas takes several of these columns out by field name when the courses' option is
    // off, so a field renamed here has to be renamed there too.
    grdAlunosDaTurma = m.grade(
        QStringLiteral("grdAlunosDaTurma"), &dtsAlunosDaTurma,
        {QStringLiteral("Turma\t10\tTurma"), QStringLiteral("Participação\t10\tParticipação"),
         QStringLiteral("DescriçãoParticipação\t20\tDescrição da participação"), QStringLiteral("Primeira Etapa\t8\tPrimeira Etapa"),
         QStringLiteral("Segunda Etapa\t8\tSegunda Etapa"), QStringLiteral("TipoDeBolsa\t10\tTipo de bolsa"),
         QStringLiteral("Organização\t10\tOrganização"), QStringLiteral("DA\t4\tDA"), QStringLiteral("Seguro\t4\tSeguro"),
         QStringLiteral("ValorDaMatricula\t10\tValor da matrícula"), QStringLiteral("Valor Empresa\t10\tValor Empresa"),
         QStringLiteral("EmpresaPorcentual\t4\tEmpresa %"), QStringLiteral("Porcentual Aluno\t8\tPorcentual Aluno"),
         QStringLiteral("CargaHoraria\t8\tCarga horária"), QStringLiteral("Taxa Paga\t8\tTaxa Paga"), QStringLiteral("Obs\t20\tObs")});
    grdFontesDeConhecimento = m.grade(QStringLiteral("grdFontesDeConhecimento"), &dtsFontesDeConhecimento,
                                      {QStringLiteral("Código\t10\tFonte"), QStringLiteral("Obs\t30\tObs")});
    grdFormacaoAcademica = m.grade(
        QStringLiteral("grdFormacaoAcademica"), &dtsFormacaoAcademica,
        {QStringLiteral("Tipo\t4\tTipo"), QStringLiteral("Curso\t20\tCurso"), QStringLiteral("Instituição\t20\tInstituição"),
         QStringLiteral("Conclusão\t8\tConclusão"), QStringLiteral("Duração\t8\tDuração"), QStringLiteral("Nível\t8\tNível")});
    for (TGradeEdicao *g : {grdSituacaoDoAluno, grdFuncoes, grdAlunosDaTurma, grdFontesDeConhecimento, grdFormacaoAcademica})
        tbsAluno->layout()->addWidget(g);
}

// Builds the tabs of the remaining roles. Each stands in a block of its own with a builder bound
// to that role's set, so a column is looked for in the right table and a builder cannot be used on
// the wrong tab by accident.
void TEdicaoCadastro::ConstruirOutrosPapeis()
{
    {
        MontadorDoCadastro m(this, &dtsAutonomo, QStringLiteral("Autônomo"));
        tbsAutonomo = NovaGuia(pgcCadastro, QStringLiteral("Autônomo"), QStringLiteral("tbsAutonomo"));
        QFormLayout *f = FormularioDe(tbsAutonomo);
        f->addRow(QStringLiteral("Natureza do rendimento"), m.edicao(QStringLiteral("edtNatureza"), QStringLiteral("Natureza")));
        f->addRow(QStringLiteral("Dependentes"), m.edicao(QStringLiteral("edtDependentes"), QStringLiteral("Dependentes")));
        f->addRow(QStringLiteral("INSS"), m.edicao(QStringLiteral("edtINSS"), QStringLiteral("INSS")));
        f->addRow(QStringLiteral("ISSQN"), m.edicao(QStringLiteral("edtISSQN"), QStringLiteral("ISSQN")));
        f->addRow(QStringLiteral("Alíquota diferenciada do INSS"),
                  m.edicao(QStringLiteral("edtAliquotaINSSRPADiferenciada"), QStringLiteral("AlíquotaINSSRPADiferenciada")));
        edtHabilitacao = m.listaLivre(QStringLiteral("edtHabilitacao"), QStringLiteral("HabilitaçãoProfissionalLiberal"));
        // The professions come from the data dictionary's list of accepted values. If the
        // dictionary does not know the field, or gives no list, the result is empty and the box
        // stays a free-text one without suggestions.
        const std::optional<QStringList> habilitacoes = [] {
            const TInfoCampoDicionario *info = ObterInfoCampo(QStringLiteral("HabilitaçãoProfissionalLiberal"), QStringLiteral("Autônomo"));
            return info ? ListaDeValoresDoCampo(info->ValoresAssumidos) : std::optional<QStringList>();
        }();
        // An entry is cut down to the text shown: quotes are dropped, the part before the first
        // "=" is kept and the blanks around it are trimmed, so "Outras"=9 becomes Outras. The loop
        // works on a copy because remove alters the string. edtHabilitacaoChange compares with
        // exactly this text.
        if (habilitacoes)
            for (QString h : *habilitacoes)
                edtHabilitacao->addItem(h.remove(u'"').section(u'=', 0, 0).trimmed());
        f->addRow(QStringLiteral("Habilitação"), edtHabilitacao);
        edtOutraHabilitacao = m.edicao(QStringLiteral("edtOutraHabilitacao"), QStringLiteral("OutraHabilitação"));
        f->addRow(QStringLiteral("Outra habilitação"), edtOutraHabilitacao);
        grpDecoradores = GrupoDoCadastro(tbsAutonomo, QStringLiteral("Informações adicionais para decoradores"), QStringLiteral("grpDecoradores"));
        QFormLayout *fd = FormDoGrupo(grpDecoradores);
        fd->addRow(QStringLiteral("ABD"), m.edicao(QStringLiteral("edtABD"), QStringLiteral("ABD")));
        fd->addRow(QStringLiteral("AMIDE"), m.edicao(QStringLiteral("edtAMIDE"), QStringLiteral("AMIDE")));
        fd->addRow(QStringLiteral("CREA"), m.edicao(QStringLiteral("edtCREA"), QStringLiteral("CREA")));
        // currentTextChanged covers the three ways the profession can change: picking an item,
        // typing free text and showing another record. The extra box has to be enabled or disabled
        // in all of them.
        connect(edtHabilitacao, &QComboBox::currentTextChanged, this,
                Protegido(this, kClasse + QStringLiteral("::edtHabilitacaoChange"), [this] { edtHabilitacaoChange(); }));
    }
    {
        MontadorDoCadastro m(this, &dtsVendedor, QStringLiteral("VENDEDOR"));
        tbsVendedor = NovaGuia(pgcCadastro, QStringLiteral("Vendedor"), QStringLiteral("tbsVendedor"));
        QFormLayout *f = FormularioDe(tbsVendedor);
        f->addRow(QStringLiteral("Cargo"), m.edicao(QStringLiteral("edtCARGO"), QStringLiteral("CARGO")));
        f->addRow(QStringLiteral("Admissão"), m.data(QStringLiteral("edtDATA_ENT"), QStringLiteral("DATA_ENT")));
        f->addRow(QStringLiteral("Demissão"), m.data(QStringLiteral("edtDATA_SAI"), QStringLiteral("DATA_SAI")));
        f->addRow(QStringLiteral("Ativo"), m.lista(QStringLiteral("cbxATIVO"), QStringLiteral("ATIVO")));
        f->addRow(QStringLiteral("Empresa (caso terceirizado)"),
                  m.pesquisa(QStringLiteral("edtEmpresaVendedor"), QStringLiteral("cbxEmpresaVendedor"), QStringLiteral("EMPRESA"),
                             qryCnsEmpresa, QStringLiteral("Numcad"), QStringLiteral("Nomecad"), &edtEmpresaVendedor,
                             &cbxEmpresaVendedor));
        f->addRow(QStringLiteral("Comissão"), m.edicao(QStringLiteral("edtComissaoVendedor"), QStringLiteral("COMISSAO")));
        f->addRow(QStringLiteral("Meta"), m.edicao(QStringLiteral("edtMeta"), QStringLiteral("Meta")));
        lblTelemarketing = new QLabel(QStringLiteral("Telemarketing"), this);
        lblTelemarketing->setObjectName(QStringLiteral("lblTelemarketing"));
        // The sellers' list is shared with the client tab's seller box: both use qryCnsVendedor,
        // so closing or moving that set touches both.
        f->addRow(lblTelemarketing, m.pesquisa(QStringLiteral("edtTelemarketing"), QStringLiteral("cbxTelemarketing"),
                                               QStringLiteral("TELEMARKETING"), qryCnsVendedor, QStringLiteral("Numcad"),
                                               QStringLiteral("Nomecad"), &edtTelemarketing, &cbxTelemarketing));
        lblVendedorPUD = new QLabel(QStringLiteral("Vendedor na outra empresa"), this);
        lblVendedorPUD->setObjectName(QStringLiteral("lblVendedorPUD"));
        f->addRow(lblVendedorPUD, m.pesquisa(QStringLiteral("edtVendedorPUD"), QStringLiteral("cbxVendedorPUD"),
                                             QStringLiteral("VendedorPUD"), qryCnsVendedorPUD, QStringLiteral("Numcad"),
                                             QStringLiteral("Nomecad"), &edtVendedorPUD, &cbxVendedorPUD));
        for (TDBEdicao *e : {edtEmpresaVendedor, edtTelemarketing, edtVendedorPUD}) {
            e->MenuLookup = QStringLiteral("CadastroGeralConsulta");
            e->MenuInsert = QStringLiteral("CadastroGeralEdicao");
        }
        // The panel is hidden at the end of the constructor, and its controls with it, yet they
        // remain built and bound. The shop-name box is in it and is still looked up by name for
        // its focus handling.
        pnlDecoradorVendedor = new QWidget(this);
        pnlDecoradorVendedor->setObjectName(QStringLiteral("pnlDecoradorVendedor"));
        auto *fd = new QFormLayout(pnlDecoradorVendedor);
        lblFaixa = new QLabel(QStringLiteral("Tabela de descontos"), this);
        lblFaixa->setObjectName(QStringLiteral("lblFaixa"));
        fd->addRow(lblFaixa, m.pesquisa(QStringLiteral("edtFaixa"), QStringLiteral("cbxFaixa"), QStringLiteral("FAIXA"), qryDesctabHdr,
                                        QStringLiteral("FAIXA"), QStringLiteral("Descrição"), &edtFaixa, &cbxFaixa));
        fd->addRow(QStringLiteral("Loja"), m.edicao(QStringLiteral("edtNomeLoja"), QStringLiteral("NomeLoja")));
        fd->addRow(QStringLiteral("Endereço"), m.edicao(QStringLiteral("edtEnderecoLoja"), QStringLiteral("EnderecoLoja")));
        fd->addRow(QStringLiteral("Bairro"), m.edicao(QStringLiteral("edtBairroLoja"), QStringLiteral("BairroLoja")));
        fd->addRow(QStringLiteral("Telefone"), m.edicao(QStringLiteral("edtTelefoneLoja"), QStringLiteral("TelefoneLoja")));
        tbsVendedor->layout()->addWidget(pnlDecoradorVendedor);
    }
    {
        MontadorDoCadastro m(this, &dtsMotorista, QStringLiteral("Motorista"));
        tbsMotorista = NovaGuia(pgcCadastro, QStringLiteral("Motorista"), QStringLiteral("tbsMotorista"));
        QFormLayout *f = FormularioDe(tbsMotorista);
        f->addRow(QStringLiteral("Naturalidade"), m.edicao(QStringLiteral("edtNaturalidadeMotorista"), QStringLiteral("Naturalidade")));
        f->addRow(QStringLiteral("Nome do pai"), m.edicao(QStringLiteral("edtNomePai"), QStringLiteral("NomePai")));
        f->addRow(QStringLiteral("Nome da mãe"), m.edicao(QStringLiteral("edtNomeMae"), QStringLiteral("NomeMãe")));
        QGroupBox *habilitacao = GrupoDoCadastro(tbsMotorista, QStringLiteral("Habilitação"), QStringLiteral("grpHabilitacao"));
        QFormLayout *fh = FormDoGrupo(habilitacao);
        fh->addRow(QStringLiteral("Prontuário"), m.edicao(QStringLiteral("edtCNH"), QStringLiteral("CNH")));
        fh->addRow(QStringLiteral("Emissão"), m.data(QStringLiteral("edtEmissaoCNH"), QStringLiteral("EmissãoCNH")));
        fh->addRow(QStringLiteral("Validade"), m.data(QStringLiteral("edtValidadeCNH"), QStringLiteral("ValidadeCNH")));
        fh->addRow(QStringLiteral("Categoria"), m.edicao(QStringLiteral("edtCategoriaCNH"), QStringLiteral("CategoriaCNH")));
        fh->addRow(QStringLiteral("UF"), m.edicao(QStringLiteral("edtEstadoEmissaoCNH"), QStringLiteral("EstadoEmissãoCNH")));
        // Bound to the driver's set and left without a list, which is up to the document checks;
        // they receive the box under the name edtCidadeCNH.
        edtCidadeEmissaoCNH = NovaCidade(this, QStringLiteral("edtCidadeEmissaoCNH"), &dtsMotorista, QStringLiteral("CidadeEmissãoCNH"));
        fh->addRow(QStringLiteral("Cidade"), edtCidadeEmissaoCNH);
        QGroupBox *rg = GrupoDoCadastro(tbsMotorista, QStringLiteral("Complemento do RG"), QStringLiteral("grpComplementoRG"));
        QFormLayout *fg = FormDoGrupo(rg);
        fg->addRow(QStringLiteral("Emissão:"), m.data(QStringLiteral("edtEmissaoRG"), QStringLiteral("EmissãoRG")));
        // The issuing place has a column of its own (not the licence's city).
        edtLocalEmissaoRG = m.edicao(QStringLiteral("edtLocalEmissaoRG"), QStringLiteral("LocalEmissãoRG"));
        fg->addRow(QStringLiteral("Local emissão:"), edtLocalEmissaoRG);
        QGroupBox *referencias = GrupoDoCadastro(tbsMotorista, QStringLiteral("Referências"), QStringLiteral("grpReferencias"));
        QFormLayout *fr = FormDoGrupo(referencias);
        fr->addRow(QStringLiteral("Nome"), m.edicao(QStringLiteral("edtReferencia1"), QStringLiteral("Referência1")));
        fr->addRow(QStringLiteral("Telefone"), m.edicao(QStringLiteral("edtTelefoneReferencia1"), QStringLiteral("TelefoneReferência1")));
        fr->addRow(QStringLiteral("Nome"), m.edicao(QStringLiteral("edtReferencia2"), QStringLiteral("Referência2")));
        fr->addRow(QStringLiteral("Telefone"), m.edicao(QStringLiteral("edtTelefoneReferencia2"), QStringLiteral("TelefoneReferência2")));
        // The third name has a column of its own (not the third phone).
        edtReferencia3 = m.edicao(QStringLiteral("edtReferencia3"), QStringLiteral("Referência3"));
        fr->addRow(QStringLiteral("Nome"), edtReferencia3);
        fr->addRow(QStringLiteral("Telefone"), m.edicao(QStringLiteral("edtTelefoneReferencia3"), QStringLiteral("TelefoneReferência3")));
    }
    {
        MontadorDoCadastro m(this, &dtsTransportadora, QStringLiteral("TRANSPORTADORA"));
        tbsTransportadora = NovaGuia(pgcCadastro, QStringLiteral("Transportadora"), QStringLiteral("tbsTransportadora"));
        QFormLayout *f = FormularioDe(tbsTransportadora);
        f->addRow(QStringLiteral("Placa"), m.edicao(QStringLiteral("edtPlaca"), QStringLiteral("Placa")));
        f->addRow(QStringLiteral("RNTRC - CTe"), m.edicao(QStringLiteral("edtRNTRC"), QStringLiteral("RNTRC")));
        auto *prop = m.lista(QStringLiteral("cbxtpProp"), QStringLiteral("tpProp"));
        f->addRow(QStringLiteral("Tipo do proprietário - CTe"), prop);
        auto *transp = m.lista(QStringLiteral("cbxtpTranspMDFe"), QStringLiteral("tpTranspMDFe"));
        f->addRow(QStringLiteral("Tipo do transportador - MDFe"), transp);
        auto *municipio = m.edicao(QStringLiteral("edtCodigoANPMunicipioTransportadora"), QStringLiteral("CódigoANPMunicípio"));
        auto *atividade = m.edicao(QStringLiteral("edtCodigoANPAtividadeEconTransportadora"), QStringLiteral("CódigoANPAtividadeEcon"));
        // These two boxes are made and bound but not put into the form. Hiding them keeps them
        // from appearing loose on top of the window when it is shown.
        municipio->hide();
        atividade->hide();
        for (QComboBox *c : {static_cast<QComboBox *>(prop), static_cast<QComboBox *>(transp)})
            connect(c, &QComboBox::currentTextChanged, this,
                    Protegido(this, kClasse + QStringLiteral("::edtHabilitacaoChange"), [this] { edtHabilitacaoChange(); }));
    }
    {
        MontadorDoCadastro m(this, &dtsFuncionario, QStringLiteral("Funcionário"));
        tbsFuncionario = NovaGuia(pgcCadastro, QStringLiteral("Funcionário"), QStringLiteral("tbsFuncionario"));
        QFormLayout *f = FormularioDe(tbsFuncionario);
        f->addRow(QStringLiteral("Admissão"), m.data(QStringLiteral("edtAdmissao"), QStringLiteral("Admissão")));
        f->addRow(QStringLiteral("Demissão"), m.data(QStringLiteral("edtDemissao"), QStringLiteral("Demissão")));
        edtFuncao = new TDBEdicaoPesquisa(this);
        edtFuncao->setObjectName(QStringLiteral("edtFuncao"));
        edtFuncao->DefinirDataSource(&dtsFuncionario);
        edtFuncao->DefinirDataField(QStringLiteral("Função"));
        // The list and the bound column have the same meaning: the look-up holds the distinct
        // functions already saved for employees, so the text itself is stored and there is no code
        // behind it.
        edtFuncao->DefinirLookupTable(&qryFuncao);
        edtFuncao->LookupField = QStringLiteral("Função");
        edtFuncao->Selected = {QStringLiteral("Função\t40\tFunção")};
        edtFuncao->CanBeBlank = true;
        // The options menu is given its right to change, asked through a function, and its table
        // before it is tied to the box. The callback sets NovaFuncao, which tells the methods
        // after saving that the list of functions has to be read again.
        MenuOpcoes.PodeAlterar = OperadorPodeAlterarParametros;
        MenuOpcoes.Tabela = QStringLiteral("Funcionário");
        MenuOpcoes.Ligar({edtFuncao}, [this](TDBEdicaoPesquisa *) { NovaFuncao = true; });
        // These members point to the menu's own objects, so they must not be deleted by the window
        // and are usable only after Ligar has run.
        ppmOpcoesCampo = MenuOpcoes.ppmOpcoesCampo;
        opmNaoPermitirMaisOpcoes = MenuOpcoes.opmNaoPermitirMaisOpcoes;
        opmEditarOpcoes = MenuOpcoes.opmEditarOpcoes;
        f->addRow(QStringLiteral("Função"), edtFuncao);
        f->addRow(QStringLiteral("Valor da visita"), m.edicao(QStringLiteral("edtValorDaVisita"), QStringLiteral("ValorDaVisita")));
        cbxFilialFuncionario = new TDBEdicaoPesquisa(this);
        cbxFilialFuncionario->setObjectName(QStringLiteral("cbxFilialFuncionario"));
        cbxFilialFuncionario->DefinirDataSource(&dtsFuncionario);
        cbxFilialFuncionario->DefinirDataField(QStringLiteral("filial"));
        cbxFilialFuncionario->DefinirLookupTable(&qryFilial);
        cbxFilialFuncionario->LookupField = QStringLiteral("FILIAL");
        // The branch's description stands first in the list because that is what the user looks
        // for; the code, named in LookupField, is what goes to the column.
        cbxFilialFuncionario->Selected = {QStringLiteral("DESCFIL\t40\tFilial"), QStringLiteral("FILIAL\t5\tCódigo")};
        cbxFilialFuncionario->CanBeBlank = true;
        f->addRow(QStringLiteral("Filial"), cbxFilialFuncionario);
        grpMalaDireta = GrupoDoCadastro(tbsFuncionario, QStringLiteral("Mala direta"), QStringLiteral("grpMalaDireta"));
        QFormLayout *fm = FormDoGrupo(grpMalaDireta);
        edtIdMalaDireta = m.edicao(QStringLiteral("edtIdMalaDireta"), QStringLiteral("IdMalaDireta"));
        fm->addRow(QStringLiteral("Instância"), edtIdMalaDireta);
        // A plain box, masked and tied to no field, whereas the instance above it is bound to a
        // column. The token is left to the mailing part, which also reports whether it was
        // changed, since the data set does not know of it.
        edtTokenMalaDireta = new QLineEdit(this);
        edtTokenMalaDireta->setObjectName(QStringLiteral("edtTokenMalaDireta"));
        edtTokenMalaDireta->setEchoMode(QLineEdit::Password);
        fm->addRow(QStringLiteral("Token"), edtTokenMalaDireta);
        lblStatusMalaDireta = new QLabel(this);
        lblStatusMalaDireta->setObjectName(QStringLiteral("lblStatusMalaDireta"));
        fm->addRow(lblStatusMalaDireta);
        imgQrCode = new QLabel(this);
        imgQrCode->setObjectName(QStringLiteral("imgQrCode"));
        fm->addRow(imgQrCode);
        imgConectado = CriarImagemDeConectado(this, QStringLiteral("imgConectado"));
        fm->addRow(imgConectado);
        btnqrCode = new QPushButton(QStringLiteral("Atualizar qrCode"), this);
        btnqrCode->setObjectName(QStringLiteral("btnqrCode"));
        btnDesconectar = new QPushButton(QStringLiteral("Desconectar"), this);
        btnDesconectar->setObjectName(QStringLiteral("btnDesconectar"));
        // Without this, Enter in a box of the window could press one of the two buttons and start
        // a call to the gateway.
        for (QPushButton *b : {btnqrCode, btnDesconectar})
            b->setAutoDefault(false);
        fm->addRow(btnqrCode, btnDesconectar);
        connect(btnqrCode, &QPushButton::clicked, this,
                Protegido(this, kClasse + QStringLiteral("::btnqrCodeClick"), [this] { btnqrCodeClick(); }));
        connect(btnDesconectar, &QPushButton::clicked, this,
                Protegido(this, kClasse + QStringLiteral("::btnDesconectarClick"), [this] { btnDesconectarClick(); }));
        // The gateway is asked for the status once a box is left, not at every key.
        connect(edtIdMalaDireta, &QLineEdit::editingFinished, this,
                Protegido(this, kClasse + QStringLiteral("::edtIdMalaDiretaChange"), [this] { edtIdMalaDiretaChange(); }));
        connect(edtTokenMalaDireta, &QLineEdit::editingFinished, this,
                Protegido(this, kClasse + QStringLiteral("::edtTokenMalaDiretaChange"), [this] { edtTokenMalaDiretaChange(); }));
    }
    {
        MontadorDoCadastro m(this, &dtsDesigner, QStringLiteral("designer"));
        tbsDesigner = NovaGuia(pgcCadastro, QStringLiteral("Designer"), QStringLiteral("tbsDesigner"));
        edtRoyalties = m.edicao(QStringLiteral("edtRoyalties"), QStringLiteral("Royalties"));
        FormularioDe(tbsDesigner)->addRow(QStringLiteral("Royalties (%)"), edtRoyalties);
        // textEdited comes from typing only, not from a record being shown. That matters because
        // the handler puts the set into editing.
        connect(edtRoyalties, &QLineEdit::textEdited, this,
                Protegido(this, kClasse + QStringLiteral("::edtRoyaltiesChange"), [this] { edtRoyaltiesChange(); }));
    }
}

// Opens the sets in numbered steps and adapts the window to the company's parameters and to the
// client's options. It needs the master set open and the parts made. The class set is opened last
// of the details, after the role tabs have been hidden, because its opening rebuilds the tabs.
void TEdicaoCadastro::AbrirConsultas()
{
    // 3. The client and supplier sets.
    for (db::Dataset *d : {&qryCliente, &qryContatos, &qrySetor, &qrySegmento, &qryDocument, &qryOperacao, &qryRegiao,
                           &qryCodfis, &qryFornecedor, &qryGrupfor, &qrySegmentoFornecedor})
        AbrirDoCadastro(*d);
    // The three free-text boxes get their suggestions here and not in the builders, as the queries
    // have just been opened.
    PreencherLista(cbxSetorContatoCliente, qrySetor, QStringLiteral("Setor"));
    PreencherLista(edtSegmento, qrySegmento, QStringLiteral("RAMO"));
    PreencherLista(edtSegmentoFornecedor, qrySegmentoFornecedor, QStringLiteral("SegmentodeMercado"));

    // 4. The advance accounts.
    const bool adiantamento = ParametroDaEmpresa(QStringLiteral("UsarAdiantamento")) == u"S";
    // The account boxes are hidden through their parent row, which takes the "..." button along;
    // hiding only the box would leave the button behind.
    for (QWidget *w : {static_cast<QWidget *>(lblContabilizacaoAdiantamentoCliente),
                       edtContabilizacaoAdiantamentoCliente->parentWidget(),
                       static_cast<QWidget *>(lblContabilizacaoAdiantamentoFornecedor),
                       edtContabilizacaoAdiantamentoFornec->parentWidget()})
        w->setVisible(adiantamento);

    // 5. The student set.
    for (db::Dataset *d : {&qryAluno, &qryTurma, &qryFormaParticipacao, &qryFontesDeConhecimento, &qryFormacaoAcademica,
                           &qryFuncoes, &qryResponsabilidade, &qryAtividade, &qryFaixaFuncionarios, &qrySituacaoAtual,
                           &qrySituacaoDoAluno, &qryVinculo, &qryFonte, &qryAlunosDaTurma})
        AbrirDoCadastro(*d);

    // 6. The self-employed, "Retem ISS" shown.
    AbrirDoCadastro(qryAutonomo);
    // Shown first and then left to the tax part: AplicarVisibilidade has the last word on what is
    // seen, so the two lines must keep this order.
    chkRetemISS->show();
    Tributos->AplicarVisibilidade();

    // 7. Drivers, carriers and sellers.
    for (db::Dataset *d : {&qryMotorista, &qryTransportadora, &qryCnsTransportadora, &qryVendedor, &qryCnsVendedor,
                           &qryCnsEmpresa, &qryConvenio})
        AbrirDoCadastro(*d);
    // Option 31 turns the second seller on and option 32 cancels it: with both on, the result is
    // false. The set is opened only when the result is true, because its query reads another
    // database, which need not exist elsewhere.
    const bool pud = PersonalizacaoCliente(31) && !PersonalizacaoCliente(32);
    if (pud)
        AbrirDoCadastro(qryCnsVendedorPUD);
    lblVendedorPUD->setVisible(pud);
    edtVendedorPUD->parentWidget()->setVisible(pud);
    // As with telemarketing, the hidden pair is cut from its column as well, so that controls
    // without an open list have nothing to show or store.
    if (!pud) {
        edtVendedorPUD->DefinirDataField(QString());
        cbxVendedorPUD->DefinirDataField(QString());
    }

    // 8. The decorators' columns, employees, discount tables and designers.
    grpDecoradores->show();
    AbrirDoCadastro(qryFuncionario);
    AbrirDoCadastro(qryFuncao);
    AbrirDoCadastro(qryDesctabHdr);
    // This row lies in the panel that the constructor hides afterwards. A child set to visible
    // stays unseen while its parent is hidden, so showing it here has an effect only if the panel
    // is shown.
    lblFaixa->show();
    edtFaixa->parentWidget()->show();
    AbrirDoCadastro(qryDesigner);
    AbrirDoCadastro(qryFilial);
    AbrirDoCadastro(qryObservacao);

    // 9 and 15. Without the courses' option the class grid loses its columns of fees.
    if (!PersonalizacaoCliente(10))
        for (const char *campo : {"ValorDaMatricula", "CargaHoraria", "TipoDeBolsa", "Participação", "DescriçãoParticipação",
                                  "DA", "Seguro"})
            RemoverCampoSelecionadoGrade(*grdAlunosDaTurma, QString::fromUtf8(campo));

    // 10. Category and cost centre may be missing.
    const bool categoria = AbrirSePossivel(qryCategoria);
    // The label is disabled with the two controls, so a category that could not be read is seen as
    // unavailable. The registration's own value is not touched.
    for (QWidget *w : {static_cast<QWidget *>(lblCategoria), static_cast<QWidget *>(edtCONTAEV), static_cast<QWidget *>(cbxCONTAEV)})
        w->setEnabled(categoria);
    const bool centro = AbrirSePossivel(qryCentroCusto);
    for (QWidget *w : {static_cast<QWidget *>(lblCentroCusto), static_cast<QWidget *>(edtCONTACC), static_cast<QWidget *>(cbxCONTACC)})
        w->setEnabled(centro);

    // 11. Countries and cities.
    AbrirDoCadastro(qryPaises);
    AbrirDoCadastro(qryEstados);
    // The city lists, TemMunicipios and the country rule are the document checks' (made with
    // the controls).
    AbrirDoCadastro(qryCadastro);

    // 12. Sales only: product-group discounts and the suspension.
    const QString sistema = JanelaPrincipal() ? JanelaPrincipal()->ObterSistemaSelecionado() : QString();
    // Without a main window the name is empty, which falls into the other branch: the sales extras
    // are hidden and their two sets stay closed.
    if (sistema == u"VS") {
        AbrirDoCadastro(qryTipref);
        AbrirDoCadastro(qryGrupcli);
    } else {
        chkSuspenso->hide();
        lblPorcAbatCredito->hide();
        edtPorcAbatCredito->hide();
        lblDescontoPorGrupo->hide();
        grdGrupcli->hide();
        // Marks the set as one not in use in this system, in place of the zero given by
        // PrepararDetalhe. It stays closed, so anything that goes through the details must not
        // take its rows for granted.
        qryGrupcli.setTag(-1);
    }

    // 13. The role tabs wait for the roles; client and supplier show until the first change.
    for (QWidget *g : {tbsCliente, tbsFornecedor, tbsAutonomo, tbsAluno, tbsVendedor, tbsMotorista, tbsTransportadora,
                       tbsFuncionario, tbsDesigner})
        MostrarGuia(pgcCadastro, g, false);
    // The loop above has just hidden the nine role tabs; these two come back at once. What shows
    // after this depends on the registration's classes, once their set is opened below.
    MostrarGuia(pgcCadastro, tbsCliente, true);
    MostrarGuia(pgcCadastro, tbsFornecedor, true);
    MostrarGuia(pgcCliente, tbsClienteVendas, true);

    // 14. Company parameters.
    if (ParametroDaEmpresa(QStringLiteral("CalcularPIS")) != u"S")
        chkNaoGerarCreditoPIS->hide();
    // The tab appears only for a company whose GerarDPMP is "S"; an empty or different value hides
    // it.
    MostrarGuia(pgcCliente, tbsClienteANP, ParametroDaEmpresa(QStringLiteral("GerarDPMP")) == u"S");
    const bool terceirizado = ParametroDaEmpresa(QStringLiteral("UsarFaturamentoTerceirizado")) == u"S";
    // The group stays visible and is merely disabled. Its list of clients is read only when needed
    // and closed otherwise, so the box has nothing to offer.
    grpFaturamentoTerceirizado->setEnabled(terceirizado);
    if (terceirizado)
        AbrirDoCadastro(qryCnsCliente);
    else
        qryCnsCliente.close();
    chkMostrarAtrasoNasVendas->setVisible(ParametroDaEmpresa(QStringLiteral("GerenciarClientesEmAtraso")) == u"S");

    // The class names are opened before the registration's classes, so the names are at hand when
    // the opening of the second set rebuilds the tabs. Both come after the role tabs are hidden;
    // opened earlier, their result would be undone by that step.
    AbrirDoCadastro(qryClasse);
    AbrirDoCadastro(qryClassCad);
    // The look-up combos were made before their tables opened.
    for (TDBEdicaoPesquisa *c : findChildren<TDBEdicaoPesquisa *>())
        if (c->LookupTable() && c->LookupTable()->isActive())
            c->CarregarLista();
}

// ---- life cycle ----

void TEdicaoCadastro::FormCreate()
{
    // Called by the constructor after AbrirConsultas, so the document checks start with the sets
    // open and the controls filled in.
    Documentos->FormCreate();
}

// The common handling runs first and the document checks after it, since they attach handlers to
// the fields and the fields exist only while the set is open. A new opening makes new fields, so
// the attaching has to be repeated each time.
void TEdicaoCadastro::TabelaEdicaoAfterOpen(db::Dataset &d)
{
    DoAfterOpen(d);
    // The document checks read the city table again and attach their field handlers.
    Documentos->TabelaEdicaoAfterOpen();
    // Raised on opening and lowered by TabelaEdicaoBeforeEdit, so the flag is true between the
    // opening of a registration and the start of its editing.
    AtualizarClassificacao = true;
}

void TEdicaoCadastro::TabelaEdicaoBeforeEdit(db::Dataset &)
{
    AtualizarClassificacao = false;
}

void TEdicaoCadastro::TabelaEdicaoAfterScroll(db::Dataset &)
{
    // Runs when the master set changes rows, including during the first opening. The mailing part
    // goes first, and the refresh below then asks it for its state along with the rest.
    MalaDireta->TabelaEdicaoAfterScroll();
    AtualizarControles();
}

void TEdicaoCadastro::qryClienteAfterOpen(db::Dataset &d)
{
    // Here the part comes before the common handling, the reverse of the master set's handler.
    // This method has replaced DoAfterOpen in the event, so dropping the call to it below would
    // leave the client set without it.
    Documentos->qryClienteAfterOpen();
    DoAfterOpen(d);
}

void TEdicaoCadastro::qryFornecedorAfterOpen(db::Dataset &d)
{
    // Same order as for the client: the PIX part first, then the common handling that this method
    // took over when it replaced the default handler.
    Pix->qryFornecedorAfterOpen();
    DoAfterOpen(d);
}

void TEdicaoCadastro::qryFornecedorAfterScroll(db::Dataset &)
{
    Pix->qryFornecedorAfterScroll();
}

void TEdicaoCadastro::AtualizarControles()
{
    TEdicaoBase::AtualizarControles();
    // Built before its parts, the base refreshes the buttons once already.
    if (Documentos)
        Documentos->AtualizarControles();
    if (MalaDireta)
        MalaDireta->AtualizarControles();
}

// The base knows the data sets; the mailing part adds what is held outside them, such as the
// token. If the base already reports a change the part is not asked, and before the part exists
// the answer is the base's alone.
bool TEdicaoCadastro::RegistroModificado()
{
    return TEdicaoBase::RegistroModificado() || (MalaDireta && MalaDireta->RegistroModificado());
}

void TEdicaoCadastro::AntesDeGravarRegistro()
{
    // The client's tax checks, the delivery-city warning, then the supplier's PIX key.
    Tributos->AntesDeGravarRegistro();
    // Comes after the checks on purpose: if one of them refuses by raising an error, control
    // leaves here and the mailing part has not yet done its share of the saving.
    MalaDireta->AntesDeGravarRegistro();
}

void TEdicaoCadastro::AposFalhaAoGravar()
{
    // Counterpart of AntesDeGravarRegistro: when the saving fails, the mailing part gets the
    // chance to deal with what it did before it.
    MalaDireta->AposFalhaAoGravar();
}

void TEdicaoCadastro::AposIncluir()
{
    MalaDireta->AposGravarRegistro();
    // The list of functions is made from the values saved for employees, so a new one shows up
    // only when the query is run again after the saving. Closing comes first because
    // AbrirDoCadastro does nothing to an open set, and the combo has to be filled again as it
    // keeps its own list.
    if (NovaFuncao && qryFuncao.isActive()) {
        qryFuncao.close();
        AbrirDoCadastro(qryFuncao);
        edtFuncao->CarregarLista();
    }
    // Cleared in any case, even with the set closed, so that one new function does not make each
    // later saving read the list again.
    NovaFuncao = false;
}

void TEdicaoCadastro::AposAlterar()
{
    // A change needs the same follow-up as an inclusion: the mailing part is told and the
    // functions are read again if one is new.
    AposIncluir();
}

void TEdicaoCadastro::AposExcluir()
{
    // Same refresh as after saving, but the mailing part is not called here.
    if (NovaFuncao && qryFuncao.isActive()) {
        qryFuncao.close();
        AbrirDoCadastro(qryFuncao);
        edtFuncao->CarregarLista();
    }
    NovaFuncao = false;
}

// Catches what the controls have no signal for: leaving, F2 and Escape in the class box, entering
// the name boxes, and leaving the PIX controls. Keys that were dealt with return true and go no
// further; focus events are always passed on, because the control itself must see them to draw its
// state properly.
bool TEdicaoCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtClassificacao) {
        // The event still goes to the base at the end, so the box loses its focus as usual even if
        // the handler reports an error.
        if (evento->type() == QEvent::FocusOut) {
            ExecutarProtegido(this, kClasse + QStringLiteral("::edtClassificacaoExit"), [this] { edtClassificacaoExit(); });
        } else if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
            ExecutarProtegido(this, kClasse + QStringLiteral("::edtClassificacaoButtonClick"), [this] { edtClassificacaoButtonClick(); });
            // F2 is used up; passing it on could trigger something else bound to the same key.
            return true;
        } else if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape
                   && qryClassCad.isActive() && edtClassificacao->text() != TextoDaClassificacao()) {
            // a class typed and refused is given up: the registration's classes come back
            ExecutarProtegido(this, kClasse + QStringLiteral("::edtClassificacaoEsc"), [this] { MostrarClassificacao(); });
            // The restored text is left selected, so typing replaces it at once. Escape is taken
            // only when the text differs from the stored classes and their set is open; otherwise
            // it goes on and keeps its usual effect in the window.
            edtClassificacao->selectAll();
            return true;
        }
    } else if (evento->type() == QEvent::FocusIn) {
        // The kind buttons and the city boxes are the document checks' own.
        const std::pair<QObject *, void (TEdicaoCadastro::*)()> entradas[] = {
            {edtIDENT, &TEdicaoCadastro::edtIdentEnter},
            {findChild<QObject *>(QStringLiteral("edtNomeLoja")), &TEdicaoCadastro::edtIdentEnter}};
        // The parent is compared too because a data box may be built of inner widgets, and then
        // the focus goes to one of those. The control is tested for null first, since one of the
        // two is found by name.
        for (const auto &[controle, manipulador] : entradas)
            if (controle && (objeto == controle || objeto->parent() == controle)) {
                // The method pointer is copied into the lambda under a new name because a
                // structured binding cannot be captured directly in C++17. The first match ends
                // the search.
                ExecutarProtegido(this, kClasse + QStringLiteral("::Enter"), [this, m = manipulador] { (this->*m)(); });
                break;
            }
    } else if (evento->type() == QEvent::FocusOut && objeto == cbxTipoChavePix) {
        ExecutarProtegido(this, kClasse + QStringLiteral("::cbxTipoChavePixExit"), [this] { cbxTipoChavePixExit(); });
    } else if (evento->type() == QEvent::FocusOut && objeto == edtChavePIX) {
        ExecutarProtegido(this, kClasse + QStringLiteral("::edtChavePIXExit"), [this] { edtChavePIXExit(); });
    }
    return TEdicaoBase::eventFilter(objeto, evento);
}

// ---- search ----

void TEdicaoCadastro::LocalizarRegistro()
{
    btnLocalizarClick();
}

// Opens the shared search grid with a query on Cadastro. The grid returns its choice to the key
// box, so finding a registration this way goes on as if its number had been given there.
void TEdicaoCadastro::btnLocalizarClick()
{
    TEdicaoTabelaEmGrid &grade = ObterEdicaoTabelaEmGrid();
    // The grid object is obtained by reference and used by others as well, so a search still open
    // is ended before its query is replaced.
    grade.Encerrar();
    // One column holds both documents, so the length parts them: 14 characters go to the CNPJ
    // column and fewer to the CPF column, an 11-digit number for instance. A null document leaves
    // both empty, since neither comparison is true for null.
    grade.Consulta = QStringLiteral(
        "select NumCad as [Nº Cadastral], NomeCad as Nome, IDENT as Identificação,Endereco as Endereço, Numero as "
        "Número,Bairro, Cidade, Estado, CEP, Telefone, Fax, Celular, email as 'e-mail',case when len(CGCCPF) =14 then "
        "CGCCPF end as CNPJ,case when len(CGCCPF) <14 then CGCCPF end as CPF from Cadastro");
    // The last text names the column whose value goes to the key box. It must be the same as the
    // alias in the query, character for character.
    grade.Editar(QString(), edtNumcad, QStringLiteral("Cadastro: Localizar"), QStringLiteral("Nº Cadastral"));
}

// ---- handlers whose behaviour lives in the window's parts ----

void TEdicaoCadastro::edtIdentEnter()
{
    // With ClickFocus the kind buttons leave the Tab order: from here on Tab passes over them,
    // while a mouse click still works.
    rbtCNPJ->setFocusPolicy(Qt::ClickFocus);
    rbtCPF->setFocusPolicy(Qt::ClickFocus);
}

// The tooltip repeats the chosen text, which may be wider than the box. It is refreshed with each
// text change, so it follows both a new choice and a change of record.
void TEdicaoCadastro::edtComboBoxChange(QComboBox *combo)
{
    if (combo)
        combo->setToolTip(combo->currentText());
}

// Opens the current contact for either grid, since both stand on this set. A closed or empty set
// has no current contact and nothing happens. The sector set goes along so that the contact window
// can use its list.
void TEdicaoCadastro::wwgContatosClienteDblClick()
{
    if (qryContatos.isActive() && !qryContatos.isEmpty())
        EditarContato(*this, qryContatos, &qrySetor);
}

// The extra box is open only for the text "Outras": blanks around it are ignored, but "outras" in
// small letters does not count. For any other profession the old free text is cleared, so it does
// not stay behind in the record.
void TEdicaoCadastro::edtHabilitacaoChange()
{
    const bool outras = edtHabilitacao->currentText().trimmed() == u"Outras";
    edtOutraHabilitacao->setEnabled(outras);
    // The clearing waits for the set to be in editing, because this also runs when a record is
    // shown and must not start a change by itself. A field already null is left alone.
    if (!outras && qryAutonomo.isActive() && qryAutonomo.isEditing())
        if (db::Field *f = qryAutonomo.findField(QStringLiteral("OutraHabilitação")); f && !f->isNull())
            f->clear();
}

// Starts the editing at the first key typed, so the buttons can react before the box hands its
// value to the field. A set already being edited or included is left as it is.
void TEdicaoCadastro::edtRoyaltiesChange()
{
    if (qryDesigner.isActive() && !qryDesigner.isEditing())
        qryDesigner.edit();
}

// Serves more than its name says: besides the client's IPI box, the six boxes listed in
// CriarPartes run this same evaluation.
void TEdicaoCadastro::chkClienteContribuinteIPIClick()
{
    Tributos->chkClienteContribuinteIPIClick();
}

// Also runs for the GTIN box, which CriarPartes connects to it.
void TEdicaoCadastro::cbxGerarDebitoPISCOFINSClick()
{
    Tributos->cbxGerarDebitoPISCOFINSClick();
}

void TEdicaoCadastro::chkRetemTributosFederaisVendaClick()
{
    Tributos->chkRetemTributosFederaisVendaClick();
}

// Wired to the combo's activated signal, so in spite of its name it runs as soon as an item is
// picked and not when the box is left.
void TEdicaoCadastro::edtTipoSimplesNacionalExit()
{
    Tributos->edtTipoSimplesNacionalExit();
}

// Also runs for each of the quality boxes, which CriarPartes finds by the start of their names.
void TEdicaoCadastro::cbxContabilizarProvisaoClienteClick()
{
    Tributos->cbxContabilizarProvisaoClienteClick();
}

// The box for third-party categories shares this evaluation with the supplier's provision box.
void TEdicaoCadastro::cbxContabilizarProvisaoFornecedorClick()
{
    Tributos->cbxContabilizarProvisaoFornecedorClick();
}

// The button next to the account box leads here. The window adds nothing of its own, so a change
// in how an account is chosen belongs in the tax part; the same holds for the three methods that
// follow.
void TEdicaoCadastro::edtContabilizacaoClienteButtonClick()
{
    Tributos->edtContabilizacaoClienteButtonClick();
}

void TEdicaoCadastro::edtContabilizacaoFornecedorButtonClick()
{
    Tributos->edtContabilizacaoFornecedorButtonClick();
}

void TEdicaoCadastro::edtContabilizacaoAdiantamentoClienteButtonClick()
{
    Tributos->edtContabilizacaoAdiantamentoClienteButtonClick();
}

void TEdicaoCadastro::edtContabilizacaoAdiantamentoFornecButtonClick()
{
    Tributos->edtContabilizacaoAdiantamentoFornecButtonClick();
}

// Can run while a supplier's row is being shown and not just on a user's choice, as it hangs on
// the change of index.
void TEdicaoCadastro::cbxTipoChavePixChange()
{
    Pix->cbxTipoChavePixChange();
}

// Called from eventFilter on focus-out, as is edtChavePIXExit. Both run under ExecutarProtegido,
// and the focus event goes on to the control afterwards.
void TEdicaoCadastro::cbxTipoChavePixExit()
{
    Pix->cbxTipoChavePixExit();
}

void TEdicaoCadastro::edtChavePIXExit()
{
    Pix->edtChavePIXExit();
}

void TEdicaoCadastro::btnqrCodeClick()
{
    MalaDireta->btnqrCodeClick();
}

void TEdicaoCadastro::btnDesconectarClick()
{
    MalaDireta->btnDesconectarClick();
}

// Connected to editingFinished, which comes with Enter as well as with leaving the box, so it may
// run twice for one and the same text. The token's method below is wired the same way.
void TEdicaoCadastro::edtIdMalaDiretaChange()
{
    MalaDireta->edtIdMalaDiretaChange();
}

void TEdicaoCadastro::edtTokenMalaDiretaChange()
{
    MalaDireta->edtTokenMalaDiretaChange();
}

void TEdicaoCadastro::lblImportarReceitaFederalClick()
{
    Receita->lblImportarReceitaFederalClick();
}

// ---- the job-function list ----

void TEdicaoCadastro::RestaurarMemorias()
{
    // The base restores its own memories first; the options of the function box are then read
    // again.
    TEdicaoBase::RestaurarMemorias();
    MemoriaRestorePlacement();
}

// In spite of its name, this reads the options of the function box's menu. It runs once at the end
// of the constructor and again whenever the memories are restored.
void TEdicaoCadastro::MemoriaRestorePlacement()
{
    MenuOpcoes.Opcoes.Ler();
}

// ---- dialog mode ----

void TEdicaoCadastro::ModoDialogo()
{
    // Turns the finished window into a dialog for one registration: searching, including and
    // deleting go away, and what is left is "OK" and "Cancelar". Call it after construction and
    // before the window is shown.
    btnLocalizar->hide();
    btnIncluir->hide();
    btnExcluir->hide();
    btnOK->hide();
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnAplicar->setText(QStringLiteral("OK"));
    // "OK" and then "Cancelar", one standard gap apart, in the middle of the bottom panel.
    if (auto *botoes = qobject_cast<QHBoxLayout *>(pnlBotoes->layout())) {
        // Taken out before the position is asked for, because removal shifts the rest. From
        // Aplicar, X, Cancelar the removal leaves Cancelar at 1, and inserting there gives X,
        // Aplicar, Cancelar.
        botoes->removeWidget(btnAplicar);
        botoes->insertWidget(botoes->indexOf(btnCancelar), btnAplicar);
        botoes->setSpacing(kIntervaloDosBotoes);
        botoes->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }
    ui::setAlign(pnlBotoes, ui::Align::Client);
    // "OK" saves and closes, as the base's OK button does.
    btnAplicar->disconnect(this);
    // The earlier connections of this button to the window were cut on the line before; otherwise
    // one click would both apply and then save and close. The name given is the base's, so errors
    // are reported as from its own OK button.
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoBase::btnOKClick"), [this] { btnOKClick(); }));
    // Changing a window flag hides a widget that is already on screen, so this has to be done
    // before the window is shown.
    setWindowFlag(Qt::Dialog, true);
}

// The parameter chooses the form of the window. No number, or a negative one, gives the ordinary
// window; 0 gives the dialog without a registration looked up; 25 gives the dialog already on
// registration 25. Text that reads as a number counts as one, since the variant is converted.
QWidget *CriarEdicaoCadastro(QObject *dono, const QVariant &parametro)
{
    bool ok = false;
    const int n = parametro.toInt(&ok);
    // An owner that is not a widget cannot be the parent of a window, so the main window takes its
    // place.
    auto *janela = new TEdicaoCadastro(qobject_cast<QWidget *>(dono) ? qobject_cast<QWidget *>(dono) : ui::mainWindow());
    if (ok && n >= 0) {
        janela->ModoDialogo();
        if (n > 0) {
            // The key is set as text and searched as if typed. It is then locked, so the dialog
            // cannot move on to another registration, and the focus goes to the name since the key
            // box can no longer take it.
            janela->DefinirTextoDaChave(QString::number(n));
            janela->BuscarRegistroDaChave();
            janela->edtNumcad->setEnabled(false);
            janela->edtNOMECAD->setFocus();
        }
    }
    return janela;
}

// Opens one existing registration as a modal dialog for a document and, if it was saved, refreshes
// the combo it came from. The number must be that of a registration on file; otherwise an error is
// raised and the dialog is not shown. The combo may be null, and then only the editing takes
// place.
void TEdicaoCadastro::EditarCadastroDoDocumento(int numero, TDBEdicaoPesquisa *combo)
{
    std::unique_ptr<TEdicaoCadastro> janela;
    {
        // The hourglass covers just the construction, which opens many sets. It ends with this
        // block, so the ordinary cursor is back before the dialog is shown; the pointer is
        // declared outside for the window to outlive the block.
        TAmpulheta ampulheta;
        janela = std::make_unique<TEdicaoCadastro>(ui::mainWindow());
    }
    // The unique_ptr owns the window. If closing freed it too, it would be destroyed a second time
    // at the end of this function, and the result below would be read with the window already
    // gone.
    janela->LiberarAoFechar = false;
    janela->ModoDialogo();
    janela->DefinirTextoDaChave(QString::number(numero));
    janela->BuscarRegistroDaChave();
    // A number that is not found leaves the set including a new registration, which the state
    // shows. Raising the error here keeps an editing request from turning into an inclusion; the
    // unique_ptr frees the window on the way out.
    if (numero <= 0 || janela->TabelaEdicao.state() == db::DatasetState::Insert)
        throw EErro(QStringLiteral("Registro não encontrado"));
    janela->edtNumcad->setEnabled(false);
    // Enabled even with nothing changed, so the user can confirm the registration as it stands and
    // still have the combo refreshed.
    janela->btnAplicar->setEnabled(true);
    janela->btnAplicar->setFocus();
    janela->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    const int resultado = ui::runModal(janela.get());
    // Only "OK" leads to the refresh; after a cancel the combo's list is still right. A combo
    // without a look-up table has nothing to read again.
    if (resultado == int(ui::ModalResult::Ok) && combo && combo->LookupTable()) {
        db::Dataset *tabela = combo->LookupTable();
        // Closing and opening runs the query again, as the open set still holds the rows from
        // before the editing. The set then returns to this registration, and the combo's own list
        // is filled last, from the new rows.
        tabela->close();
        tabela->open();
        tabela->locate(combo->LookupField, numero);
        combo->CarregarLista();
    }
}

void AbrirEdicaoCadastro(std::unique_ptr<TSolicitante> solicitante)
{
    // The requester is moved into the window, which owns it from then on; the caller's pointer is
    // empty after the call.
    MostrarForm(new TEdicaoCadastro(ui::mainWindow(), std::move(solicitante)));
}

// Makes the window known by name, so that it can be created without this class being known to the
// caller. It must run before the first request for "EdicaoCadastro".
void RegistrarEdicaoCadastro()
{
    RegistrarCriadorDeForm(QStringLiteral("EdicaoCadastro"), [](QObject *dono, QStringList &, const QVariantList &parametros, int quantidade) {
        // Only the first parameter is used. With none, an invalid variant is passed, its
        // conversion to a number fails and the ordinary window is created; both the count and the
        // list are checked before the list is read.
        return CriarEdicaoCadastro(dono, quantidade > 0 && !parametros.isEmpty() ? parametros.first() : QVariant());
    });
}
