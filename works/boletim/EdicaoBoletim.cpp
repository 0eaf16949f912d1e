/*
 * Runs the window that edits a closing bulletin in five steps: step 1 lists the services produced,
 * and steps 2 to 5 list the inputs consumed, one kind per step. The window reads through its own
 * read-only queries and hands its writes to the functions of Boletim.h. numero_, TemConsumo and
 * Etapa are the state that the handlers share: a number above 0 unlocks the steps, consumption
 * freezes the production, and Ajustar turns the three into enabled and visible controls. Leaving
 * step 1 builds the consumption when there is none, and clearing it opens the production for
 * editing again. After a write the affected grid is read back from the database rather than
 * patched.
 */
#include "works/boletim/EdicaoBoletim.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "works/boletim/Boletim.h"
#include "works/boletim/EdicaoBoletimDistribuicao.h"

#include <QComboBox>
#include <algorithm>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Set by DistribuirInsumo just before the distribution window opens. As a QPointer it turns null
// when the window is destroyed.
QPointer<TEdicaoBoletim> EdicaoBoletim;

namespace obras_edicao_boletim {

// The one window AbrirEdicaoBoletim keeps open. It reads null again once that window is deleted,
// and the next call then builds a new one.
QPointer<TEdicaoBoletim> boletimAberto;

// A read-only query that is opened by its constructor and read through [] at the current row. It
// can be used as a temporary inside one expression, or kept and walked with d.next() until
// d.eof().
struct ConsultaDaEdicao {
    ConsultaDaEdicao(const QString &sql, const QVariantList &valores = {}) : d(QStringLiteral("qryEdicaoBoletim"))
    {
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        // Values bind by position: the first goes to :P0, the second to :P1. The SQL must number
        // its parameters in the order of the list.
        for (int i = 0; i < valores.size(); ++i)
            d.paramByName(QStringLiteral("P%1").arg(i)).setValue(valores.at(i));
        d.open();
    }
    // Names pass through fromUtf8 because columns such as "Número" carry accents.
    QVariant operator[](const char *nome) { return d.fieldByName(QString::fromUtf8(nome)).value(); }
    db::Dataset d;
};

const QLocale &brasilDoBoletim()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// Makes a cell the user cannot edit. dado travels in Qt::UserRole, where the other methods look
// for an identifier or an unrounded number instead of parsing the text.
QTableWidgetItem *fixoDoBoletim(const QString &texto, const QVariant &dado = {})
{
    auto *c = new QTableWidgetItem(texto);
    c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    c->setData(Qt::UserRole, dado);
    return c;
}

// A cell that has no item counts as empty text, so callers need no null check.
QString textoDaCelulaDoBoletim(QTableWidget *g, int linha, int coluna)
{
    QTableWidgetItem *c = g->item(linha, coluna);
    return c ? c->text().trimmed() : QString();
}

// The kinds of input of steps 2 to 5.
const char *const tiposDasEtapas[] = {"Material", "Mão de obra", "Diversos", "Equipamento"};
// Indexed by etapa - 1, while tiposDasEtapas starts at step 2 and is indexed by Etapa - 2. Step 3
// thus shows "Mão de Obra" from index 2 here and filters by "Mão de obra" from index 1 there. The
// strings in tiposDasEtapas are compared with REF.TipoInsumo, so they are data and not captions.
const char *const nomesDasEtapas[] = {"Produção", "Materiais", "Mão de Obra", "Diversos", "Equipamentos"};

// no editor opens by moving alone: the rows are rebuilt under the current cell
constexpr QAbstractItemView::EditTriggers edicaoDaGrade =
    QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

// The order must match the header labels of grdProducao, which are set by position.
enum ColunaDaProducao { PNumero, PCodigo, PDescricao, PUnidade, PQtde };

}

using namespace obras_edicao_boletim;

// Lays a bare code over the first section of a mask: placeholder characters take the next
// character of the code and the others are copied. With "aa.aa.aa;0;_" the code "010203" becomes
// "01.02.03". An empty mask returns the code unchanged.
QString CodigoNaMascara(const QString &codigo, const QString &mascara)
{
    QString m = mascara.section(u';', 0, 0);
    if (m.trimmed().isEmpty())
        return codigo;
    QString r;
    int i = 0;
    for (const QChar c : m) {
        // Tested before a separator is copied, so a short code gets no trailing one: "0102" under
        // "aa.aa.aa" ends as "01.02".
        if (i >= codigo.size())
            break;
        if (QStringLiteral("XxaA90#Ll").contains(c))
            r += codigo.at(i++);
        else
            r += c;
    }
    // What the mask has no room for is appended and not lost: "01020304" under "aa.aa.aa" gives
    // "01.02.0304".
    return r + codigo.mid(i);
}

// Creates the widgets first, then connects them, fills the list of works and finally calls Novo,
// which touches nearly all of them and so has to come last.
TEdicaoBoletim::TEdicaoBoletim(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, int modo)
    : TJanela(dono, false, std::move(solicitante)), Modo(modo)
{
    setObjectName(QStringLiteral("EdicaoBoletim"));
    setWindowTitle(QString::fromUtf8("Boletim de fechamento: Edição"));
    auto *form = new QFormLayout;
    edtNumero = new QLineEdit(QStringLiteral("0"), this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setMaximumWidth(90);
    form->addRow(QString::fromUtf8("Número:"), edtNumero);
    auto *linhaObra = new QHBoxLayout;
    edtObra = new QLineEdit(this);
    edtObra->setObjectName(QStringLiteral("edtObra"));
    edtObra->setMaximumWidth(90);
    cbxObra = new QComboBox(this);
    cbxObra->setObjectName(QStringLiteral("cbxObra"));
    linhaObra->addWidget(edtObra);
    linhaObra->addWidget(cbxObra, 1);
    auto *rotObra = new QLabel(QStringLiteral("Obra:"), this);
    rotObra->setBuddy(edtObra);
    form->addRow(rotObra, linhaObra);
    // The dates start at the database server's day, and at the local clock's day only when there
    // is no data module.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtInicio = new QDateEdit(hoje, this);
    edtInicio->setObjectName(QStringLiteral("edtInicio"));
    edtInicio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    form->addRow(QStringLiteral("Data inicial:"), edtInicio);
    auto *linhaFinal = new QHBoxLayout;
    edtFinal = new QDateEdit(hoje, this);
    edtFinal->setObjectName(QStringLiteral("edtFinal"));
    edtFinal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    linhaFinal->addWidget(edtFinal);
    linhaFinal->addWidget(btnSalvar);
    linhaFinal->addStretch(1);
    auto *rotFinal = new QLabel(QStringLiteral("Data final:"), this);
    rotFinal->setBuddy(edtFinal);
    form->addRow(rotFinal, linhaFinal);

    lblEtapa = new QLabel(this);
    lblEtapa->setObjectName(QStringLiteral("lblEtapa"));
    paginas = new QStackedWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    grdProducao = new QTableWidget(0, 5, this);
    grdProducao->setObjectName(QStringLiteral("grdProducao"));
    grdProducao->setHorizontalHeaderLabels({QString::fromUtf8("Número"), QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Unidade"),
                                            QStringLiteral("Qtde")});
    grdProducao->horizontalHeader()->setSectionResizeMode(PDescricao, QHeaderView::Stretch);
    paginas->addWidget(grdProducao);
    auto *paginaInsumos = new QWidget(this);
    auto *colunaInsumos = new QVBoxLayout(paginaInsumos);
    colunaInsumos->setContentsMargins(0, 0, 0, 0);
    grdInsumos = new QTableWidget(0, 5, paginaInsumos);
    grdInsumos->setObjectName(QStringLiteral("grdInsumos"));
    grdInsumos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdInsumos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdInsumos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    btnDistribuir = new QPushButton(QString::fromUtf8("Distribuir..."), paginaInsumos);
    btnDistribuir->setObjectName(QStringLiteral("btnDistribuir"));
    grdDespesas = new QTableWidget(0, 5, paginaInsumos);
    grdDespesas->setObjectName(QStringLiteral("grdDespesas"));
    grdDespesas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDespesas->setHorizontalHeaderLabels({QStringLiteral("Insumo"), QString::fromUtf8("Código"), QStringLiteral("Nome"), QStringLiteral("Unidade"),
                                            QStringLiteral("Consumo")});
    grdDespesas->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    auto *rotDespesas = new QLabel(QStringLiteral("Despesas"), paginaInsumos);
    rotDespesas->setObjectName(QStringLiteral("rotDespesas"));
    colunaInsumos->addWidget(grdInsumos, 2);
    colunaInsumos->addWidget(btnDistribuir, 0, Qt::AlignLeft);
    colunaInsumos->addWidget(rotDespesas);
    colunaInsumos->addWidget(grdDespesas, 1);
    paginas->addWidget(paginaInsumos);

    btnAnterior = new QPushButton(QStringLiteral("<<"), this);
    btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    btnProxima = new QPushButton(QStringLiteral(">>"), this);
    btnProxima->setObjectName(QStringLiteral("btnProxima"));
    btnNovo = new QPushButton(QStringLiteral("&Novo"), this);
    btnNovo->setObjectName(QStringLiteral("btnNovo"));
    btnLocalizar = new QPushButton(QStringLiteral("&Localizar"), this);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    // Modo 2 comes from AbrirEdicaoBoletim when the item's name starts with "imc". In mode 1 the
    // button exists but stays hidden.
    btnExcluir->setVisible(Modo == 2);
    btnLimparConsumo = new QPushButton(QStringLiteral("Limpar consumo"), this);
    btnLimparConsumo->setObjectName(QStringLiteral("btnLimparConsumo"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnAnterior, btnProxima, btnNovo, btnLocalizar, btnExcluir, btnLimparConsumo})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnFechar);
    // Enter in a field moves on; it never presses a button
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addWidget(lblEtapa);
    raiz->addWidget(paginas, 1);
    raiz->addLayout(botoes);
    resize(820, 520);

    // Leaving the field with the number of a stored bulletin loads it. The number already loaded
    // is skipped, so merely passing through the field does not reload the window. A number not
    // found stays typed, and for a new bulletin Salvar uses it.
    connect(edtNumero, &QLineEdit::editingFinished, this, Protegido(this, QStringLiteral("TEdicaoBoletim::edtNumeroExit"), [this] {
                bool ok = false;
                const int n = edtNumero->text().trimmed().toInt(&ok);
                if (!ok || n <= 0 || n == numero_ || !ModuloDados)
                    return;
                if (!ConsultaDaEdicao(QString::fromUtf8("select [Número] from Boletim where [Número] = :P0"), {n}).d.eof())
                    Carregar(n);
            }));
    // A number missing from the list gives index -1, which blanks the combo. Salvar later refuses
    // that works by the same lookup.
    connect(edtObra, &QLineEdit::editingFinished, this, [this] {
        const int i = cbxObra->findData(edtObra->text().trimmed().toInt());
        cbxObra->setCurrentIndex(i);
        Ajustar();
    });
    // activated fires on the user's choice only, so setCurrentIndex calls made in code do not
    // write back into edtObra.
    connect(cbxObra, &QComboBox::activated, this, [this] {
        edtObra->setText(cbxObra->currentData().toString());
        Ajustar();
    });
    for (QDateEdit *e : {edtInicio, edtFinal})
        connect(e, &QDateEdit::dateChanged, this, [this] { Ajustar(); });
    connect(btnSalvar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoBoletim::btnSalvarClick"), [this] { Salvar(); }));
    connect(btnAnterior, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoBoletim::btnAnteriorClick"), [this] { MostrarEtapa(Etapa - 1); }));
    connect(btnProxima, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoBoletim::btnProximaClick"), [this] { MostrarEtapa(Etapa + 1); }));
    connect(btnNovo, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoBoletim::btnNovoClick"), [this] { Novo(); }));
    connect(btnLocalizar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoBoletim::btnLocalizarClick"), [this] {
                db::Dataset todos(QStringLiteral("qryLocalizarBoletim"));
                todos.setLockType(db::LockType::ReadOnly);
                todos.setConnection(&ModuloDados->Empresa);
                todos.setSql(QString::fromUtf8("select [Número], Obra, Inicio, Final from Boletim order by [Número]"));
                todos.open();
                // When the search returns true, the number is read from the row on which the
                // dataset then stands.
                if (LocalizarRegistro(this, todos, QStringLiteral("LocalizarRegistro do Boletim")))
                    Carregar(todos.fieldByName(QString::fromUtf8("Número")).value().toInt());
            }));
    connect(btnExcluir, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoBoletim::btnExcluirClick"), [this] { Excluir(); }));
    connect(btnLimparConsumo, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoBoletim::btnLimparConsumoClick"), [this] { LimparConsumoDoBoletim(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(btnDistribuir, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoBoletim::DistribuirInsumo"), [this] { DistribuirInsumo(); }));
    // Only a double click on the quantity column, index 4, opens the distribution.
    connect(grdInsumos, &QTableWidget::cellDoubleClicked, this, Protegido(this, QStringLiteral("TEdicaoBoletim::DistribuirInsumo"), [this](int, int coluna) {
                if (coluna == 4)
                    DistribuirInsumo();
            }));
    // Expenses exist only in step 5, so moving through the inputs of the other steps runs no
    // query.
    connect(grdInsumos, &QTableWidget::currentCellChanged, this, [this] {
        if (Etapa == 5)
            ExecutarProtegido(this, QStringLiteral("TEdicaoBoletim::carregarDespesas"), [this] { carregarDespesas(); });
    });
    // The filter lets this window see the grid's keys first; eventFilter takes Ctrl+Delete from
    // them.
    grdProducao->installEventFilter(this);
    // Edits by the user reach producaoAlterada, while changes made by the loading code are masked
    // by preenchendo_. When the edit fails, the grid is reloaded so that the rejected text gives
    // way to the stored values.
    connect(grdProducao, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (preenchendo_)
            return;
        if (!ExecutarProtegido(this, QStringLiteral("TEdicaoBoletim::grdProducaoChange"), [&] { producaoAlterada(linha, coluna); }))
            recarregarProducao();
    });

    if (ModuloDados) {
        // Salvar accepts only works found in this list, so the filter on Tipo also decides which
        // works can have a bulletin saved here.
        ConsultaDaEdicao obras(QString::fromUtf8("select Nome, [Número] from Obra where Tipo = 'Obra' order by Nome"));
        for (; !obras.d.eof(); obras.d.next())
            cbxObra->addItem(obras["Nome"].toString(), obras["Número"]);
    }
    // A combo selects its first item when filled, which would show a works nobody chose.
    cbxObra->setCurrentIndex(-1);
    InicializarCustomizacao();
    Novo();
}

// Text that is empty or not a number yields 0, which the callers treat as no works.
int TEdicaoBoletim::ObraDoBoletim() const { return edtObra->text().trimmed().toInt(); }

// X and x become a, so that letters in the code keep their case, and the two extra sections
// complete the mask: "XX.XX" becomes "aa.aa;0;_". CodigoNaMascara reads only the part before the
// first semicolon.
QString TEdicaoBoletim::MascaraDaObra() const
{
    if (!ModuloDados || ObraDoBoletim() <= 0)
        return {};
    QString m = ConsultaDaEdicao(QString::fromUtf8("select Mascara from Obra where [Número] = :P0"), {ObraDoBoletim()})["Mascara"].toString().trimmed();
    m.replace(u'X', u'a').replace(u'x', u'a');
    return m.isEmpty() ? QString() : m + QStringLiteral(";0;_");
}

// Setting the text in code does not emit editingFinished, so the combo and the buttons are brought
// in line here.
void TEdicaoBoletim::DefinirObra(int obra)
{
    edtObra->setText(QString::number(obra));
    cbxObra->setCurrentIndex(cbxObra->findData(obra));
    Ajustar();
}

// numero_ must be 0 before the calls below: carregarProducao then leaves the grid empty, and
// MostrarEtapa stays in step 1 without building consumption. The dates keep their last values.
void TEdicaoBoletim::Novo()
{
    numero_ = 0;
    TemConsumo = false;
    edtNumero->setText(QStringLiteral("0"));
    edtObra->clear();
    edtObra->setEnabled(true);
    cbxObra->setEnabled(true);
    cbxObra->setCurrentIndex(-1);
    carregarProducao();
    MostrarEtapa(1);
    edtNumero->setFocus();
}

// Replaces the window's content with a stored bulletin. The lookup comes before any change, so an
// unknown number raises and leaves the window as it was.
void TEdicaoBoletim::Carregar(int numero)
{
    ConsultaDaEdicao b(QString::fromUtf8("select Obra, Inicio, Final from Boletim where [Número] = :P0"), {numero});
    if (b.d.eof())
        throw EErro(QString::fromUtf8("Boletim %1 não encontrado").arg(numero));
    numero_ = numero;
    edtNumero->setText(QString::number(numero));
    // Has to precede carregarProducao, which takes the code mask from the works in edtObra.
    DefinirObra(b["Obra"].toInt());
    // the works of a saved bulletin stays; a change is refused by the save anyway
    edtObra->setEnabled(false);
    cbxObra->setEnabled(false);
    edtInicio->setDate(b["Inicio"].toDateTime().date());
    edtFinal->setDate(b["Final"].toDateTime().date());
    // One row is enough. The flag must be right before carregarProducao, which adds the free line
    // only when there is no consumption.
    TemConsumo = !ConsultaDaEdicao(QStringLiteral("select Id_Consumo from Consumo where Boletim = :P0"), {numero}).d.eof();
    carregarProducao();
    MostrarEtapa(1);
}

// Validates the header, saves it and loads the result, so the window shows the stored bulletin and
// the production grid opens for input.
void TEdicaoBoletim::Salvar()
{
    bool ok = false;
    const int digitado = edtNumero->text().trimmed().toInt(&ok);
    const int obra = ObraDoBoletim();
    if (obra <= 0 || cbxObra->findData(obra) < 0)
        throw EErro(QString::fromUtf8("Obra deve ser informada"));
    // GravarBoletim would update a bulletin that already has the number. While nothing is loaded,
    // a typed 12 that exists is therefore refused here instead of overwriting bulletin 12.
    if (numero_ == 0 && ok && digitado > 0
        && !ConsultaDaEdicao(QString::fromUtf8("select [Número] from Boletim where [Número] = :P0"), {digitado}).d.eof())
        throw EErro(QString::fromUtf8("Boletim %1 já existe").arg(digitado));
    int numero = 0;
    {
        TAmpulheta ampulheta;
        // The loaded number wins over the typed text. For a new bulletin the typed number goes in,
        // and 0 (or text that is not a number) asks for a generated one.
        numero = GravarBoletim(ModuloDados->Empresa, numero_ > 0 ? numero_ : (ok ? digitado : 0), obra, edtInicio->date(), edtFinal->date());
    }
    // Uses the returned number, since a generated one is not known before the save.
    Carregar(numero);
    // isEnabled also reflects the parent pages, which Ajustar enables once the bulletin is saved.
    if (grdProducao->isEnabled())
        grdProducao->setFocus();
}

void TEdicaoBoletim::Excluir()
{
    if (numero_ <= 0)
        return;
    try {
        TAmpulheta ampulheta;
        ExcluirBoletim(ModuloDados->Empresa, numero_);
    } catch (const EAbort &) {
        // An abort passes on without a reload.
        throw;
    } catch (const std::exception &) {
        const int n = numero_;
        // After a failed deletion the window is read again to show what the database still holds.
        // The reload runs protected, so an error in it does not replace the original one, which is
        // rethrown below.
        ExecutarProtegido(this, QStringLiteral("TEdicaoBoletim::Carregar"), [this, n] { Carregar(n); });
        throw;
    }
    Novo();
}

void TEdicaoBoletim::LimparConsumoDoBoletim()
{
    if (numero_ <= 0 || !TemConsumo)
        return;
    // Any answer other than 6 keeps the consumption.
    if (MensagemPergunta(QString::fromUtf8("Você confirma e exclusão dos registros de consumo ?"), 4 + 0x100) != 6)
        return;
    {
        TAmpulheta ampulheta;
        LimparConsumo(ModuloDados->Empresa, numero_);
    }
    // Cleared before the reload, so that carregarProducao brings the free line back and Ajustar
    // makes the grid editable again. The next move past step 1 builds the consumption anew.
    TemConsumo = false;
    carregarProducao();
    Ajustar();
}

// Moves to a step from 1 to 5; values outside are clamped, and without a saved bulletin the result
// is step 1. Going from 1 to 2 for the first time builds the consumption, and from then on the
// production is read-only until the consumption is cleared.
void TEdicaoBoletim::MostrarEtapa(int etapa)
{
    etapa = std::clamp(etapa, 1, 5);
    if (etapa > 1 && numero_ <= 0)
        etapa = 1;
    if (etapa > 1 && !TemConsumo) {
        TAmpulheta ampulheta;
        // one transaction: a failed build leaves no rows behind
        MontarConsumo(ModuloDados->Empresa, numero_);
        TemConsumo = true;
        // Reloads step 1 without its free line, now that production may no longer change.
        carregarProducao();
    }
    // Assigned only after the build, so an error there leaves the window on the step it was
    // showing. carregarInsumos reads Etapa and must come after it.
    Etapa = etapa;
    lblEtapa->setText(QString::fromUtf8(nomesDasEtapas[etapa - 1]));
    // Steps 2 to 5 share the second page and differ only in what is loaded into it.
    paginas->setCurrentIndex(etapa == 1 ? 0 : 1);
    if (etapa > 1)
        carregarInsumos();
    Ajustar();
}

// Derives the state of the controls from numero_, Etapa and TemConsumo. Call it after changing one
// of them.
void TEdicaoBoletim::Ajustar()
{
    const bool salvo = numero_ > 0;
    paginas->setEnabled(salvo);
    btnAnterior->setEnabled(Etapa > 1);
    btnProxima->setEnabled(Etapa < 5 && salvo);
    // Clearing is offered in step 1 only, where the production it unlocks is in view.
    btnLimparConsumo->setEnabled(Etapa == 1 && salvo && TemConsumo);
    btnExcluir->setEnabled(salvo);
    grdProducao->setEditTriggers(TemConsumo ? QAbstractItemView::NoEditTriggers : edicaoDaGrade);
    grdDespesas->setVisible(Etapa == 5);
    // The label is a local of the constructor, so its object name is the only link to it; change
    // the name in both places.
    if (QWidget *r = findChild<QWidget *>(QStringLiteral("rotDespesas")))
        r->setVisible(Etapa == 5);
}

// Rebuilds the production grid from the event loop and not inside cellChanged. With paraLinhaLivre
// the cursor then goes to the last row, ready for the next service. The window is the context
// object, so the call is dropped if the window is destroyed first.
void TEdicaoBoletim::recarregarProducao(bool paraLinhaLivre)
{
    // after the grid's editor has closed: the cell being committed belongs to the rows rebuilt
    QMetaObject::invokeMethod(
        this,
        [this, paraLinhaLivre] {
            ExecutarProtegido(this, QStringLiteral("TEdicaoBoletim::carregarProducao"), [this] { carregarProducao(); });
            if (paraLinhaLivre && grdProducao->rowCount() > 0)
                grdProducao->setCurrentCell(grdProducao->rowCount() - 1, PCodigo);
        },
        Qt::QueuedConnection);
}

// Rebuilds the grid from the database. A row carries two identifiers: the cell PNumero holds that
// of the works' service row, and PQtde that of the production row. The free line has no identifier
// in PQtde, and that is how the other methods tell it from a saved row.
void TEdicaoBoletim::carregarProducao()
{
    // Filling cells emits cellChanged, which would otherwise be taken as typing and written back.
    preenchendo_ = true;
    grdProducao->setRowCount(0);
    if (numero_ > 0 && ModuloDados) {
        const QString mascara = MascaraDaObra();
        // The left join keeps rows without an entry in Serviço, which then show their own title.
        // Ordering by identifier keeps the saved rows in a stable order.
        ConsultaDaEdicao p(QString::fromUtf8("select p.[Id_Produção] as Id, p.[Id_ServiçosObra] as Servico, p.Qtde, s.[Código] as Codigo, s.[Serviço] as Numero, "
                                             "coalesce(v.[Descrição], s.Titulo) as Descricao, v.Unidade from [Produção] p "
                                             "join [ServiçosObra] s on s.Identificador = p.[Id_ServiçosObra] left join [Serviço] v on v.[Número] = s.[Serviço] "
                                             "where p.Boletim = :P0 order by p.[Id_Produção]"),
                           {numero_});
        for (; !p.d.eof(); p.d.next()) {
            const int i = grdProducao->rowCount();
            grdProducao->insertRow(i);
            grdProducao->setItem(i, PNumero, fixoDoBoletim(p["Numero"].toString(), p["Servico"]));
            grdProducao->setItem(i, PCodigo, fixoDoBoletim(CodigoNaMascara(p["Codigo"].toString(), mascara)));
            grdProducao->setItem(i, PDescricao, fixoDoBoletim(p["Descricao"].toString()));
            grdProducao->setItem(i, PUnidade, fixoDoBoletim(p["Unidade"].toString()));
            // The only cell of a saved row that can be edited.
            auto *q = new QTableWidgetItem(brasilDoBoletim().toString(p["Qtde"].toDouble(), 'f', 2));
            q->setData(Qt::UserRole, p["Id"]);
            grdProducao->setItem(i, PQtde, q);
        }
        // a free line for the next service while the production may change
        if (!TemConsumo) {
            const int i = grdProducao->rowCount();
            grdProducao->insertRow(i);
            // The unit follows from the service, so it is fixed; the number, code, description or
            // quantity may be typed first.
            for (int c = 0; c < 5; ++c)
                grdProducao->setItem(i, c, c == PUnidade ? fixoDoBoletim(QString()) : new QTableWidgetItem);
        }
    }
    preenchendo_ = false;
}

bool TEdicaoBoletim::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grdProducao && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // while a cell is edited its editor has the keys, not the grid
        if (tecla->key() == Qt::Key_Delete && tecla->modifiers() == Qt::ControlModifier) {
            // Runs protected because an exception must not escape from a Qt event handler.
            ExecutarProtegido(this, QStringLiteral("TEdicaoBoletim::grdProducaoKeyDown"), [this] { ExcluirProducaoAtual(); });
            return true;
        }
    }
    return TJanela::eventFilter(objeto, evento);
}

// Deletes the production row under the cursor after confirmation. If ExcluirProducao refuses, as
// it does while there is consumption, its exception skips the reload and the row stays on screen.
void TEdicaoBoletim::ExcluirProducaoAtual()
{
    const int linha = grdProducao->currentRow();
    QTableWidgetItem *celulaQtde = linha >= 0 ? grdProducao->item(linha, PQtde) : nullptr;
    const QVariant id = celulaQtde ? celulaQtde->data(Qt::UserRole) : QVariant();
    // the free line holds nothing saved
    if (id.isNull())
        return;
    if (MensagemPergunta(QStringLiteral("Excluir o registro?"), 4 + 0x100) != 6)
        return;
    TAmpulheta ampulheta;
    ExcluirProducao(ModuloDados->Empresa, id.toInt());
    carregarProducao();
    // Keeps the cursor at the same position: with three saved rows and the free line, deleting
    // index 2 leaves three rows, and min(2, 2) lands on the free line.
    grdProducao->setCurrentCell(std::min(linha, grdProducao->rowCount() - 1), PCodigo);
    Ajustar();
}

// Handles one edited cell. A quantity on a saved row is updated; on the free line a row is
// inserted once both service and quantity are known, whichever came first; text in another column
// of the free line looks up the service.
void TEdicaoBoletim::producaoAlterada(int linha, int coluna)
{
    QTableWidgetItem *celulaQtde = grdProducao->item(linha, PQtde);
    const QVariant id = celulaQtde ? celulaQtde->data(Qt::UserRole) : QVariant();
    if (coluna == PQtde) {
        const QString texto = textoDaCelulaDoBoletim(grdProducao, linha, PQtde);
        // Empty text is valid and means 0: it stores 0 on a saved row, but on the free line it
        // inserts nothing.
        bool ok = texto.isEmpty();
        const double qtde = texto.isEmpty() ? 0 : brasilDoBoletim().toDouble(texto, &ok);
        if (!ok)
            throw EErro(QString::fromUtf8("'%1' não é uma quantidade válida").arg(texto));
        if (!id.isNull()) {
            AlterarProducao(ModuloDados->Empresa, id.toInt(), qtde);
            recarregarProducao();
            return;
        }
        const QVariant servico = grdProducao->item(linha, PNumero) ? grdProducao->item(linha, PNumero)->data(Qt::UserRole) : QVariant();
        // A quantity typed before the service waits in its cell until the lookup below finds one.
        if (servico.isNull() || texto.isEmpty())
            return;
        IncluirProducao(ModuloDados->Empresa, numero_, servico.toInt(), qtde);
        recarregarProducao(true);
        return;
    }
    if (!id.isNull())
        throw EErro(QString::fromUtf8(
            "Serviço não pode ser alterado. Caso necessário, exclua este e inclua um novo. Antes exclua todos os insumos para ele."));
    // the service of a new line, by number, code or description among the works' own rows
    const QString texto = textoDaCelulaDoBoletim(grdProducao, linha, coluna);
    if (texto.isEmpty())
        return;
    QString codigo = texto;
    // Removes the mask's separators, so "01.02" is compared as "0102" with the stored code.
    codigo.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    // The order matters for descriptions: typing only the beginning takes the first match in this
    // order, with the identifier settling equal descriptions.
    ConsultaDaEdicao s(QString::fromUtf8("select s.Identificador, s.[Código] as Codigo, s.[Serviço] as Numero, coalesce(v.[Descrição], s.Titulo) as Descricao, "
                                         "v.Unidade from [ServiçosObra] s left join [Serviço] v on v.[Número] = s.[Serviço] "
                                         "where s.Obra = :P0 and s.[Id_ItensServiçoObra] is null order by coalesce(v.[Descrição], s.Titulo), s.Identificador"),
                       {ObraDoBoletim()});
    // compared here, not in SQL: the engines fold the case of accented letters apart
    for (; !s.d.eof(); s.d.next()) {
        if (coluna == PNumero && s["Numero"].toString() == texto)
            break;
        if (coluna == PCodigo && s["Codigo"].toString().trimmed() == codigo)
            break;
        if (coluna == PDescricao && s["Descricao"].toString().startsWith(texto, Qt::CaseInsensitive))
            break;
    }
    // The loop leaves the cursor on the match, so reaching the end means that none was found.
    if (s.d.eof())
        throw EErro(QString::fromUtf8("Serviço '%1' não encontrado na obra %2").arg(texto).arg(ObraDoBoletim()));
    // The four cells are filled with notifications masked, since each change would otherwise start
    // another lookup.
    preenchendo_ = true;
    grdProducao->item(linha, PNumero)->setText(s["Numero"].toString());
    // The identifier that the quantity branch reads and passes to IncluirProducao.
    grdProducao->item(linha, PNumero)->setData(Qt::UserRole, s["Identificador"]);
    grdProducao->item(linha, PCodigo)->setText(CodigoNaMascara(s["Codigo"].toString(), MascaraDaObra()));
    grdProducao->item(linha, PDescricao)->setText(s["Descricao"].toString());
    grdProducao->item(linha, PUnidade)->setText(s["Unidade"].toString());
    preenchendo_ = false;
    // The quantity was typed first, so the insert it was waiting for is done now. This call goes
    // through the quantity branch and does not recurse further.
    if (!textoDaCelulaDoBoletim(grdProducao, linha, PQtde).isEmpty())
        producaoAlterada(linha, PQtde);
}

// Lists the inputs of the current step's kind, one line per input with its consumption rows
// summed. Etapa must be 2 to 5, because Etapa - 2 indexes tiposDasEtapas.
void TEdicaoBoletim::carregarInsumos()
{
    const QString tipo = QString::fromUtf8(tiposDasEtapas[Etapa - 2]);
    const bool equipamento = Etapa == 5;
    grdInsumos->setHorizontalHeaderLabels({QString::fromUtf8("Número"), QString::fromUtf8("Código"), QStringLiteral("Nome"), QStringLiteral("Unidade"),
                                           equipamento ? QStringLiteral("Previsto") : QStringLiteral("Estoque")});
    // Remembers the selected input by number, not by row, so the cursor finds it again after a
    // distribution. When it is absent, as after a change of step, the first row is selected.
    const int antes = grdInsumos->currentRow() >= 0 && grdInsumos->item(grdInsumos->currentRow(), 0)
                          ? grdInsumos->item(grdInsumos->currentRow(), 0)->data(Qt::UserRole).toInt()
                          : 0;
    grdInsumos->setRowCount(0);
    ConsultaDaEdicao q(QStringLiteral("select c.Insumo, r.CODREF, r.IDENT, r.Unidade, sum(c.QtdeComprada) as Estoque, sum(c.QtdePrevista) as Previsto "
                                      "from Consumo c join REF r on r.NUMREF = c.Insumo where c.Boletim = :P0 and r.TipoInsumo = :P1 "
                                      "group by c.Insumo, r.CODREF, r.IDENT, r.Unidade order by r.IDENT, c.Insumo"),
                       {numero_, tipo});
    int posicao = 0;
    for (; !q.d.eof(); q.d.next()) {
        const int i = grdInsumos->rowCount();
        grdInsumos->insertRow(i);
        const int insumo = q["Insumo"].toInt();
        if (insumo == antes)
            posicao = i;
        const double valor = (equipamento ? q["Previsto"] : q["Estoque"]).toDouble();
        grdInsumos->setItem(i, 0, fixoDoBoletim(QString::number(insumo), insumo));
        grdInsumos->setItem(i, 1, fixoDoBoletim(q["CODREF"].toString()));
        grdInsumos->setItem(i, 2, fixoDoBoletim(q["IDENT"].toString()));
        grdInsumos->setItem(i, 3, fixoDoBoletim(q["Unidade"].toString()));
        // The text is rounded to four decimals while UserRole keeps the full value: 2.34567 shows
        // as "2,3457", and DistribuirInsumo still passes 2.34567.
        grdInsumos->setItem(i, 4, fixoDoBoletim(brasilDoBoletim().toString(valor, 'f', 4), valor));
    }
    if (grdInsumos->rowCount() > 0)
        grdInsumos->setCurrentCell(posicao, 4);
    // Called even when the list is empty, so that expenses of an equipment shown earlier do not
    // remain.
    carregarDespesas();
}

// Shows the consumption charged to the selected equipment. The grid is emptied first, so the early
// return outside step 5 or without a current input leaves it blank.
void TEdicaoBoletim::carregarDespesas()
{
    grdDespesas->setRowCount(0);
    if (Etapa != 5 || grdInsumos->currentRow() < 0 || !grdInsumos->item(grdInsumos->currentRow(), 0))
        return;
    const int equipamento = grdInsumos->item(grdInsumos->currentRow(), 0)->data(Qt::UserRole).toInt();
    // The left join keeps a consumption row visible even when its input has no entry in REF.
    ConsultaDaEdicao q(QStringLiteral("select c.Insumo, r.CODREF, r.IDENT, r.Unidade, c.Qtde from Consumo c left join REF r on r.NUMREF = c.Insumo "
                                      "where c.Boletim = :P0 and c.Equipamento = :P1 order by c.Id_Consumo"),
                       {numero_, equipamento});
    for (; !q.d.eof(); q.d.next()) {
        const int i = grdDespesas->rowCount();
        grdDespesas->insertRow(i);
        grdDespesas->setItem(i, 0, fixoDoBoletim(q["Insumo"].toString()));
        grdDespesas->setItem(i, 1, fixoDoBoletim(q["CODREF"].toString()));
        grdDespesas->setItem(i, 2, fixoDoBoletim(q["IDENT"].toString()));
        grdDespesas->setItem(i, 3, fixoDoBoletim(q["Unidade"].toString()));
        grdDespesas->setItem(i, 4, fixoDoBoletim(brasilDoBoletim().toString(q["Qtde"].toDouble(), 'f', 4)));
    }
}

// Opens the distribution of the selected input, passing the value of column 4: the stock in steps
// 2 to 4, the predicted quantity in step 5. The sums are read again after the call, since a
// distribution changes the consumption rows.
void TEdicaoBoletim::DistribuirInsumo()
{
    const int linha = grdInsumos->currentRow();
    const int insumo = linha >= 0 && grdInsumos->item(linha, 0) ? grdInsumos->item(linha, 0)->data(Qt::UserRole).toInt() : 0;
    if (insumo == 0)
        throw EErro(QString::fromUtf8("Nenhum insumo está definido"));
    EdicaoBoletim = this;
    AbrirEdicaoBoletimDistribuicao(numero_, insumo, grdInsumos->item(linha, 4)->data(Qt::UserRole).toDouble());
    carregarInsumos();
}

// Opens the window, or brings the open one to the front. In that second case the requester, the
// item and the works are not applied, so the bulletin being edited is left alone.
void AbrirEdicaoBoletim(std::unique_ptr<TSolicitante> solicitante, const QString &item, int obra)
{
    if (boletimAberto) {
        ui::bringToFront(boletimAberto);
        return;
    }
    const int modo = item.startsWith(QStringLiteral("imc")) ? 2 : 1;
    auto *janela = new TEdicaoBoletim(ui::mainWindow(), std::move(solicitante), modo);
    boletimAberto = janela;
    // A given works is selected in advance, and the focus moves from the number, where Novo put
    // it, to the first date.
    if (obra > 0) {
        janela->DefinirObra(obra);
        janela->edtInicio->setFocus();
    }
    MostrarForm(janela);
}
