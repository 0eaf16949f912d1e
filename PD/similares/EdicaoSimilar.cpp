/*
 * Edits the similars of a product with their suppliers, and lets a component refuse some of its
 * product's similars. In TEdicaoSimilar the search list leads: moving in it reloads the product
 * and its similars, and moving among the similars reloads the suppliers of the current one.
 * TCompSimilares works on rows held in memory and hands the ticked ones over as a whole on "OK".
 * The statements that touch several rows run through NumaTransacao, so they take effect together
 * or not at all. The entry points at the end open the windows and tie the first one to the menu.
 */
#include "PD/similares/EdicaoSimilar.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pd {

// These texts are compared with TIPREF.Tipo in the search statement, so they must be spelled as
// the database holds them, accents included.
const QStringList &TiposDeGrupoComSimilares()
{
    static const QStringList tipos{QString::fromUtf8("Genérico"), QStringLiteral("Pneu"), QString::fromUtf8("Óleo"), QStringLiteral("Filtro")};
    return tipos;
}

// The types are quoted as they stand, without escaping, so a name added to the list must hold no
// apostrophe. The aliases are relied on by the window: its read-only list repeats them, and
// "Número" is the field that tells which product to load.
QString ConsultaDosProdutosComSimilares()
{
    QStringList tipos;
    for (const QString &t : TiposDeGrupoComSimilares())
        tipos << u'\'' + t + u'\'';
    return QString::fromUtf8("select r.NUMREF as [Número], r.CODREF as [Código], r.IDENT as [Descrição], r.REFFOR as [Referência], "
                             "r.MARCA as [Marca] from REF r inner join TIPREF t on t.TIPREF = r.TIPREF where t.Tipo in (%1)")
        .arg(tipos.join(QStringLiteral(", ")));
}

namespace {

// One transaction of the connection, rolled back when the work raises.
template <class F> void NumaTransacao(db::Connection &conexao, F &&trabalho)
{
    // Begun outside the try, so a failure to begin does not lead to a rollback of something that
    // was not started.
    conexao.beginTransaction();
    try {
        trabalho();
        conexao.commit();
    } catch (...) {
        // The commit is inside the try as well, and after a failed one the transaction may already
        // be over; hence the question before rolling back. The error then goes on to the caller.
        if (conexao.inTransaction())
            conexao.rollback();
        throw;
    }
}

// Each key of the map must be a parameter named in the statement. The dataset lives for this one
// call, so nothing carries over between two statements of a transaction.
void ExecutarComParametros(db::Connection &conexao, const QString &sql, const QVariantMap &valores)
{
    db::Dataset q(QStringLiteral("qrySimilares"));
    q.setConnection(&conexao);
    q.setSql(sql);
    for (auto v = valores.cbegin(); v != valores.cend(); ++v)
        q.paramByName(v.key()).setValue(v.value());
    q.execSQL();
}

}

// The suppliers go first because they point to the similar by Id_REFSIM; the other order would
// leave them without a parent for a moment, which a foreign key would refuse.
void ExcluirSimilar(db::Connection &conexao, int idRefSim)
{
    NumaTransacao(conexao, [&] {
        const QVariantMap chave{{QStringLiteral("ID"), idRefSim}};
        ExecutarComParametros(conexao, QStringLiteral("delete from RefSimFor where Id_REFSIM = :ID"), chave);
        ExecutarComParametros(conexao, QStringLiteral("delete from REFSIM where Id_REFSIM = :ID"), chave);
    });
}

// Replaces the component's whole set instead of comparing old and new: a stored set of 4 and 7
// saved as 7 and 9 is deleted and written again as 7 and 9. An empty list leaves the component
// with no exclusions, and a failed insert brings the former set back.
void GravarExclusoesDoComponente(db::Connection &conexao, int idComponente, const std::vector<int> &excluidos)
{
    NumaTransacao(conexao, [&] {
        ExecutarComParametros(conexao, QStringLiteral("delete from COMPARTMODCPEX where Id_COMPARTMODCP = :C"), {{QStringLiteral("C"), idComponente}});
        for (const int id : excluidos)
            ExecutarComParametros(conexao, QStringLiteral("insert into COMPARTMODCPEX (Id_COMPARTMODCP, Id_REFSIM) values (:C, :S)"),
                                  {{QStringLiteral("C"), idComponente}, {QStringLiteral("S"), id}});
    });
}

}

// Builds the window in an order that matters: datasets and statements first, then the controls
// bound to them, then the handlers, and last the opening of the search. Without ModuloDados the
// window is still built, but it gets no connection and no search.
TEdicaoSimilar::TEdicaoSimilar(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, true, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoSimilar"));
    setWindowTitle(QString::fromUtf8("Produtos similares: Edição"));
    for (db::Dataset *d : {&qryRef, &qryRefSim, &qryRefSimFor}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::Optimistic);
    }
    // The three statements are only set here. TrocarProduto opens the first two with the product's
    // number, and qryRefSimAfterScroll opens the third with the similar's key.
    qryRef.setSql(QStringLiteral("select NUMREF, FORNECEDOR, REFFOR, MARCA, ORIGINAL from REF where NUMREF = :NUMREF"));
    qryRefSim.setSql(QStringLiteral("select * from REFSIM where NUMREF = :NUMREF order by Id_REFSIM"));
    qryRefSimFor.setSql(QStringLiteral("select * from RefSimFor where Id_REFSIM = :ID_REFSIM"));

    auto *raiz = new QVBoxLayout(this);
    Pesquisa = new TTabelaEmGrid(this);
    Pesquisa->setObjectName(QStringLiteral("Pesquisa"));
    Pesquisa->Consulta = pd::ConsultaDosProdutosComSimilares();
    Pesquisa->CamposSomenteLeitura = QString::fromUtf8("Número,Código,Descrição,Referência,Marca");
    Pesquisa->EscolherComDuploClique = false;
    Pesquisa->spbImprimir->hide();
    raiz->addWidget(Pesquisa, 2);

    auto *produto = new QGridLayout;
    edtFornecedor = new TDBEdicao(this, QStringLiteral("edtFornecedor"), &dtsRef, QStringLiteral("FORNECEDOR"));
    edtFornecedor->MenuLookup = QStringLiteral("imCadastroConsulta");
    edtReffor = new TDBEdicao(this, QStringLiteral("edtReffor"), &dtsRef, QStringLiteral("REFFOR"));
    edtMarca = new TDBEdicao(this, QStringLiteral("edtMarca"), &dtsRef, QStringLiteral("MARCA"));
    chkOriginal = new QCheckBox(QStringLiteral("&Original"), this);
    chkOriginal->setObjectName(QStringLiteral("chkOriginal"));
    // The column advances after the box is placed, so a label and its box share one. After the
    // three pairs it stands at 3, where the check box goes.
    int coluna = 0;
    for (const auto &[rotulo, caixa] : {std::pair<const char *, QWidget *>{"Fabricante", edtFornecedor}, {"Referência", edtReffor},
                                        {"Marca", edtMarca}}) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), this);
        l->setBuddy(caixa);
        produto->addWidget(l, 0, coluna);
        produto->addWidget(caixa, 1, coluna++);
    }
    produto->addWidget(chkOriginal, 1, coluna);
    raiz->addLayout(produto);

    auto *grades = new QHBoxLayout;
    grdRefSim = new TGradeEdicao(this);
    grdRefSim->setObjectName(QStringLiteral("grdRefSim"));
    grdRefSim->setDataSource(&dtsRefSim);
    grdRefSim->setSelected({QStringLiteral("MARCA\t20\tMarca"), QString::fromUtf8("REFERENCIA\t30\tReferência"),
                            QStringLiteral("ORIGINAL\t6\tOriginal")});
    // The same 'S' and 'N' that the product's check box writes and that a new similar gets by
    // default.
    grdRefSim->setControlType({QStringLiteral("ORIGINAL;CheckBox;S;N")});
    grdRefSimFor = new TGradeEdicao(this);
    grdRefSimFor->setObjectName(QStringLiteral("grdRefSimFor"));
    grdRefSimFor->setDataSource(&dtsRefSimFor);
    grdRefSimFor->setSelected({QStringLiteral("FORNECEDOR\t8\tFornecedor"), QString::fromUtf8("SITUACAO\t8\tSituação"),
                               QString::fromUtf8("OBS\t30\tObservações")});
    grades->addWidget(grdRefSim, 1);
    grades->addWidget(grdRefSimFor, 1);
    raiz->addLayout(grades, 3);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);
    resize(760, 560);

    // the product row's mark, ticked 'S' and unticked 'N'
    connect(chkOriginal, &QCheckBox::toggled, this, Protegido(this, QStringLiteral("TEdicaoSimilar::chkOriginalClick"), [this](bool marcado) {
                // Without a product row there is nothing to mark, and the tick stays on the screen
                // alone.
                if (!qryRef.isActive() || qryRef.isEmpty())
                    return;
                const QString valor = marcado ? QStringLiteral("S") : QStringLiteral("N");
                // An equal value is not written, so the dataset does not enter edit, and is not
                // posted later, for no change.
                if (qryRef.fieldByName(QStringLiteral("ORIGINAL")).asString() == valor)
                    return;
                // The row may already be in edit through one of the boxes, and then the mark joins
                // the same pending change. GravarProduto posts it later.
                if (qryRef.state() == db::DatasetState::Browse)
                    qryRef.edit();
                qryRef.fieldByName(QStringLiteral("ORIGINAL")).setValue(valor);
            }));
    connect(btnFechar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoSimilar::btnFecharClick"), [this] { btnFecharClick(); }));
    // Chained before any dataset opens, so the suppliers follow the similars from the first load.
    qryRefSim.afterScroll.chain([this](db::Dataset &) { qryRefSimAfterScroll(); });
    // A new similar is tied to the product on the screen at the moment it is posted, so the grid
    // need not show NUMREF. Rows being edited pass untouched, and their ORIGINAL is not filled in.
    qryRefSim.beforePost.chain([this](db::Dataset &d) {
        if (d.state() != db::DatasetState::Insert)
            return;
        d.fieldByName(QStringLiteral("NUMREF")).setValue(qryRef.fieldByName(QStringLiteral("NUMREF")).value());
        if (d.fieldByName(QStringLiteral("ORIGINAL")).asString().trimmed().isEmpty())
            d.fieldByName(QStringLiteral("ORIGINAL")).setValue(QStringLiteral("N"));
    });
    // Ties a new supplier to the current similar in the same way, and gives it the situation 'A'
    // when none was typed.
    qryRefSimFor.beforePost.chain([this](db::Dataset &d) {
        if (d.state() != db::DatasetState::Insert)
            return;
        d.fieldByName(QStringLiteral("Id_REFSIM")).setValue(qryRefSim.fieldByName(QStringLiteral("Id_REFSIM")).value());
        if (d.fieldByName(QStringLiteral("SITUACAO")).asString().trimmed().isEmpty())
            d.fieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("A"));
    });
    // the similar goes with its suppliers in one transaction, never by the grid's own delete
    qryRefSim.beforeDelete.chain([this](db::Dataset &) {
        if (excluindo_)
            return;
        // By the time this returns the row is gone and the datasets are reloaded. The exception
        // then stops the grid's own delete, which would otherwise go on to act on whichever row is
        // now current.
        ExcluirSimilarAtual();
        throw EAbort();
    });
    // The number is copied into the protected call, so the work does not depend on the field while
    // the datasets are reloaded.
    Pesquisa->qryEdicao.afterScroll.chain([this](db::Dataset &d) {
        if (const db::Field *f = d.findField(QString::fromUtf8("Número")))
            ExecutarProtegido(this, QStringLiteral("TEdicaoSimilar::PesquisaAfterScroll"), [this, v = f->value()] { TrocarProduto(v); });
    });
    // Opened after the handlers are chained, so no scroll of the list goes by unheard.
    if (ModuloDados)
        Pesquisa->Abrir(QStringLiteral("REF"), false, QString());
    Pesquisa->edtValor->setFocus();
}

// Posts the product if it has a pending change and does nothing in other states. A failed post is
// shown here and not raised again, so the caller carries on with its next step.
void TEdicaoSimilar::GravarProduto()
{
    if (qryRef.isActive() && (qryRef.state() == db::DatasetState::Edit || qryRef.state() == db::DatasetState::Insert)) {
        try {
            qryRef.post();
        } catch (const std::exception &erro) {
            MostrarException(this, erro, QStringLiteral("TEdicaoSimilar::GravarProduto"));
        }
    }
}

// The pending change is posted first, since closing the dataset would lose it. The number then
// goes to both the product and its similars, so the two grids and the boxes speak of the same
// product.
void TEdicaoSimilar::TrocarProduto(const QVariant &numref)
{
    GravarProduto();
    qryRef.close();
    qryRef.paramByName(QStringLiteral("NUMREF")).setValue(numref);
    qryRef.open();
    {
        // Setting the tick from code would fire toggled. Going from a product marked 'S' to one
        // whose ORIGINAL is blank would then write 'N' to the new product and leave it in edit
        // without the user having touched it.
        const QSignalBlocker bloqueio(chkOriginal);
        chkOriginal->setChecked(!qryRef.isEmpty() && qryRef.fieldByName(QStringLiteral("ORIGINAL")).asString() == u"S");
    }
    qryRefSim.close();
    qryRefSim.paramByName(QStringLiteral("NUMREF")).setValue(numref);
    qryRefSim.open();
    // Called directly as well, so the suppliers are renewed even if opening an empty set of
    // similars brings no scroll.
    qryRefSimAfterScroll();
}

void TEdicaoSimilar::qryRefSimAfterScroll()
{
    qryRefSimFor.close();
    // With no current similar the key is null, and a comparison with null matches no row in SQL.
    // The supplier grid thus stays open and empty instead of keeping the former similar's rows.
    qryRefSimFor.paramByName(QStringLiteral("ID_REFSIM"))
        .setValue(qryRefSim.isActive() && !qryRefSim.isEmpty() ? qryRefSim.fieldByName(QStringLiteral("Id_REFSIM")).value() : QVariant());
    qryRefSimFor.open();
}

void TEdicaoSimilar::ExcluirSimilarAtual()
{
    if (!qryRefSim.isActive() || qryRefSim.isEmpty() || !ModuloDados)
        return;
    // A similar still being inserted has no row in the database, so cancelling it is enough.
    if (qryRefSim.state() == db::DatasetState::Insert) {
        qryRefSim.cancel();
        return;
    }
    // The key is read before the reload below moves the dataset.
    const int id = qryRefSim.fieldByName(QStringLiteral("Id_REFSIM")).asInteger();
    pd::ExcluirSimilar(ModuloDados->Empresa, id);
    // what the database holds now: the similar gone with its suppliers
    const QVariant numref = qryRef.fieldByName(QStringLiteral("NUMREF")).value();
    // Reopens with the NUMREF set by TrocarProduto, so the same product's list comes back.
    qryRefSim.close();
    qryRefSim.open();
    qryRefSimAfterScroll();
    (void)numref;
}

// The boxes' and the tick's changes are still pending in the dataset, so they are posted before
// the window goes.
void TEdicaoSimilar::btnFecharClick()
{
    GravarProduto();
    close();
}

// --- TCompSimilares ---

TCompSimilares::TCompSimilares(QWidget *dono, int idComponente) : QDialog(dono), IdComponente(idComponente)
{
    setObjectName(QStringLiteral("CompSimilares"));
    setWindowTitle(QStringLiteral("Similares do componente"));
    if (ModuloDados)
        qrySimilaresExc.setConnection(&ModuloDados->Empresa);
    // edited in memory: the rows go back by "OK" alone
    qrySimilaresExc.setLockType(db::LockType::BatchOptimistic);
    // One row per similar of the component's product. The left join finds the stored exclusion, if
    // there is one: of similars 4, 7 and 9 with just 7 excluded, the first column reads 0, 1, 0.
    // Id_REFSIM is not shown in the grid, but btnOkClick needs it.
    qrySimilaresExc.setSql(QString::fromUtf8("select case when x.Id_REFSIM is null then 0 else 1 end as [Não usar], s.MARCA, s.REFERENCIA, "
                                             "s.ORIGINAL, s.Id_REFSIM from COMPARTMODCP c inner join REFSIM s on s.NUMREF = c.NUMREF "
                                             "left join COMPARTMODCPEX x on x.Id_COMPARTMODCP = c.ID and x.Id_REFSIM = s.Id_REFSIM "
                                             "where c.ID = :ID order by s.Id_REFSIM"));
    auto *raiz = new QVBoxLayout(this);
    grdSimilaresExc = new TGradeEdicao(this);
    grdSimilaresExc->setObjectName(QStringLiteral("grdSimilaresExc"));
    grdSimilaresExc->setDataSource(&dtsSimilaresExc);
    grdSimilaresExc->setSelected({QString::fromUtf8("Não usar\t8\tNão usar"), QStringLiteral("MARCA\t20\tMarca"),
                                  QString::fromUtf8("REFERENCIA\t30\tReferência"), QStringLiteral("ORIGINAL\t6\tOriginal")});
    // The check box values are the 1 and 0 that the statement's case yields, and btnOkClick looks
    // for the 1.
    grdSimilaresExc->setControlType({QString::fromUtf8("Não usar;CheckBox;1;0")});
    raiz->addWidget(grdSimilaresExc, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto *btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOk);
    botoes->addSpacing(4);
    botoes->addWidget(btnCancelar);
    botoes->addStretch();
    raiz->addLayout(botoes);
    resize(520, 320);
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TCompSimilares::btnOkClick"), [this] { btnOkClick(); }));
    // Ends the dialog without posting or saving, so the stored exclusions stay as they were.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { ui::setModalResult(this, int(ui::ModalResult::Cancel)); });
}

// Must run before the dialog is shown. False means that the component's product has no similars,
// which EditarSimilaresExcluidosDoComponente turns into a message.
bool TCompSimilares::Abrir()
{
    qrySimilaresExc.close();
    qrySimilaresExc.paramByName(QStringLiteral("ID")).setValue(IdComponente);
    qrySimilaresExc.open();
    // The similars themselves are edited in the other window; here the tick is left as the one
    // column of the grid that can change.
    for (const char *c : {"MARCA", "REFERENCIA", "ORIGINAL"})
        qrySimilaresExc.fieldByName(QString::fromLatin1(c)).setReadOnly(true);
    return !qrySimilaresExc.isEmpty();
}

void TCompSimilares::btnOkClick()
{
    TAmpulheta ampulheta;
    // The last tick may still be in the row's edit buffer, and the loop below would leave that
    // row. The post goes to memory only, because of the batch lock.
    if (qrySimilaresExc.state() != db::DatasetState::Browse)
        qrySimilaresExc.post();
    std::vector<int> excluidos;
    // The loop walks the same dataset the grid shows, so the controls are detached meanwhile and
    // the bookmark puts the user back on the row left.
    qrySimilaresExc.disableControls();
    const db::Bookmark marca = qrySimilaresExc.bookmark();
    for (qrySimilaresExc.first(); !qrySimilaresExc.eof(); qrySimilaresExc.next())
        if (qrySimilaresExc.fieldByName(QString::fromUtf8("Não usar")).asInteger() == 1)
            excluidos.push_back(qrySimilaresExc.fieldByName(QStringLiteral("Id_REFSIM")).asInteger());
    qrySimilaresExc.gotoBookmark(marca);
    qrySimilaresExc.enableControls();
    // Saved before the result is set: if it fails, the exception skips the line below and the
    // dialog does not end as "OK". An empty list is saved too, which is how the last exclusion is
    // removed.
    pd::GravarExclusoesDoComponente(ModuloDados->Empresa, IdComponente, excluidos);
    ui::setModalResult(this, int(ui::ModalResult::Ok));
}

namespace pd {

void AbrirEdicaoSimilar(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TEdicaoSimilar(ui::mainWindow(), std::move(solicitante));
    // Nobody keeps the pointer after this function, so the window has to free itself on closing.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}

// True means the exclusions were saved with "OK"; cancelling, having no similars and a failure to
// open all give false.
bool EditarSimilaresExcluidosDoComponente(int idComponente)
{
    // Declared outside the try because the dialog must outlive it to be run below. The hourglass,
    // declared inside, is gone before the dialog waits for the user.
    std::unique_ptr<TCompSimilares> janela;
    try {
        TAmpulheta ampulheta;
        janela = std::make_unique<TCompSimilares>(ui::mainWindow(), idComponente);
        // Raised as an error so that this case is shown by the same handler as a failed opening.
        if (!janela->Abrir())
            throw EErro(QStringLiteral("Não há similar definido para o produto componente"));
    } catch (const std::exception &erro) {
        MostrarException(nullptr, erro, QStringLiteral("EditarSimilaresExcluidosDoComponente"));
        return false;
    }
    return ui::runModal(janela.get()) == int(ui::ModalResult::Ok);
}

// Until this has run, the menu item has no action from here. Each use of the item opens a new
// window with the request's own Solicitante.
void RegistrarEdicaoSimilar()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::imcProdutoSimilares, [](const TPedidoDoMenu &p) { AbrirEdicaoSimilar(p.Solicitante()); }}});
}

}
