/*
 * Lists cheque groupings and undoes the selected ones by clearing NUMCHQ on their DIARIO rows. A
 * search fills LstDocs with one row per grouping; Estornar reads the selected numbers back from
 * those rows and hands them to TExecutaEstornoAgrupamento, which works through them behind a
 * progress window and reports the ones reversed, so that their rows can leave the list. Two flags
 * are shared by the handlers: pesquisado_ says a search has completed, invalida_ that the list
 * holds nothing to act on. AtualizarControles turns both into enabled or disabled controls, so it
 * has to run after either flag or the selection changes.
 */
#include "banking/cheques/EstornoAgrupamento.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "banking/cheques/ConsultaAgrupamento.h"
#include "banking/cheques/ContaEDocumentoDoCheque.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Empty text, text that is not a whole number and a value too big for an int all give 0: " 12 " is
// 12, "12a" is 0. A minus sign is accepted, so the grouping number is tested for being positive
// and not just for being other than 0.
int Inteiro(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

TExecutaEstornoAgrupamento::TExecutaEstornoAgrupamento(QObject *dono) : QObject(dono) {}

// A failure is shown to the operator here and comes back as false, so the caller sees no exception
// for it. A cancel only leaves the loop: the result is still true, and `estornados` tells how far
// the run got. An empty list also ends with true.
bool TExecutaEstornoAgrupamento::Executar(const QStringList &numeros, QStringList *estornados)
{
    // Created without a parent, because the executor is a local of Estornar and the window has to
    // outlive it. Evolucao is a QPointer and turns null once the window is destroyed.
    auto *evolucao = new TEvolucaoEstornoAgrupamento(nullptr);
    Evolucao = evolucao;
    evolucao->Iniciar();
    const int maximo = int(numeros.size());
    // The bar moves about ten times on a long run: 57 groupings give a step of 5, so it moves at
    // 5, 10 and so on to 55, then at 57. The step must stay above zero, as it divides below.
    const int passo = maximo > 10 ? maximo / 10 : 1;
    // Qt draws a bar whose range is 0 to 0 as a busy indicator, so an empty list still gets a
    // maximum of 1.
    evolucao->pgbEvolucao->setRange(0, std::max(1, maximo));
    evolucao->pgbEvolucao->setValue(0);
    QCoreApplication::processEvents();
    if (AoIniciar)
        AoIniciar(*evolucao);
    int feitos = 0;
    try {
        // A grouping whose cheque was printed is that cheque: undoing it would leave the entries
        // of a cheque in hand each on their own, so only an unprinted one is reversed.
        db::Dataset estorno(QStringLiteral("qryEstornarAgrupamento"));
        estorno.setConnection(&ModuloDados->Empresa);
        // The update repeats the test for a blank NUMDOC, so an entry that gets its cheque number
        // after the check in the loop is still left alone.
        estorno.setSql(QStringLiteral("update DIARIO set NUMCHQ = NULL where NUMCHQ = :NUMCHQ "
                                      "and (NUMDOC is null or NUMDOC = '       ' or NUMDOC = '')"));
        db::Dataset impresso;
        impresso.setConnection(&ModuloDados->Empresa);
        impresso.setSql(QStringLiteral("select min(NUMDOC) from DIARIO where NUMCHQ = :NUMCHQ "
                                       "and not (NUMDOC is null or NUMDOC = '       ' or NUMDOC = '')"));
        for (const QString &texto : numeros) {
            bool ok = false;
            const int numero = texto.trimmed().toInt(&ok);
            // A number that can't be read stops the whole run instead of being skipped.
            if (!ok)
                throw EErro(QStringLiteral("'%1' não é um número de agrupamento válido").arg(texto));
            evolucao->DefinirFase(QStringLiteral("Estornando agrupamento %1...").arg(numero));
            // Tested before any statement runs for this grouping, so a cancel falls between
            // groupings and the one just announced stays untouched.
            if (evolucao->Cancelado())
                break;
            // each grouping on its own: a run that stops leaves the earlier ones reversed
            impresso.close();
            impresso.paramByName(QStringLiteral("NUMCHQ")).setValue(numero);
            impresso.open();
            // A min() without "group by" returns one row even when no entry matches, so it is the
            // null value, not an empty result, that says no cheque was printed.
            if (!impresso.isEmpty() && !impresso.field(0).value().isNull())
                throw EErro(QStringLiteral("O agrupamento %1 não pode ser estornado: o cheque %2 já foi impresso")
                                .arg(numero)
                                .arg(impresso.field(0).asString().trimmed()));
            impresso.close();
            estorno.paramByName(QStringLiteral("NUMCHQ")).setValue(numero);
            estorno.execSQL();
            // No row changed means that no entry carries this number, or that its entries got a
            // cheque number since the check above.
            if (estorno.rowsAffected() == 0)
                throw EErro(QStringLiteral("O agrupamento %1 não foi encontrado ou já teve o cheque impresso").arg(numero));
            // Added only after the update went through, and as the text that came in, because
            // Estornar compares it with the number column of its list.
            if (estornados)
                *estornados << texto;
            auto *linha = new QTreeWidgetItem(evolucao->LstDocs, QStringList{QString::number(numero)});
            linha->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
            // The loop holds the event loop, so this is where the window repaints and a click on
            // it gets handled.
            QCoreApplication::processEvents();
            ++feitos;
            // The second test brings the bar to its end when the total is not a multiple of the
            // step.
            if (feitos % passo == 0 || feitos == maximo)
                evolucao->pgbEvolucao->setValue(feitos);
        }
    } catch (const std::exception &e) {
        // Nothing is rolled back here: groupings reversed before the failure stay reversed, which
        // is why Estornar drops its list when it gets false.
        MensagemErro(QString::fromUtf8(e.what()));
        if (evolucao)
            evolucao->Terminar(false);
        return false;
    }
    evolucao->setWindowTitle(evolucao->PedidoDeCancelamento ? QStringLiteral("Estorno interrompido") : QString::fromUtf8("Estorno concluído"));
    evolucao->DefinirFase(feitos == 1 ? QStringLiteral("Foi estornado 1 agrupamento")
                                      : QStringLiteral("Foram estornados %1 agrupamentos").arg(feitos));
    evolucao->Terminar(true);
    return true;
}

// Creates the widgets first and connects the signals afterwards, since AtualizarControles touches
// the fields, the buttons, the list and its panel together. Its call near the end sets the opening
// state: no search made yet, so the list and BtnEstornar are disabled.
TEstornoAgrupamento::TEstornoAgrupamento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EstornoAgrupamento"));
    setWindowTitle(QStringLiteral("Estorno do Agrupamento"));
    auto *layout = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    const banking::TCamposContaEDocumento campos = banking::MontarContaEDocumento(this, grade);
    EdtCodConta = campos.CodConta;
    EdtNomebanco = campos.Nomebanco;
    EdtCodDoc = campos.CodDoc;
    EdtDescDoc = campos.DescDoc;
    edtAgrupamento = new QLineEdit(this);
    edtAgrupamento->setObjectName(QStringLiteral("edtAgrupamento"));
    // Nine digits at most is 999999999, which fits an int, so typed digits can't overflow in
    // Inteiro and turn into 0.
    edtAgrupamento->setMaxLength(9);
    auto *rotuloAgrupamento = new QLabel(QString::fromUtf8("Número do agrupamento:"), this);
    rotuloAgrupamento->setBuddy(edtAgrupamento);
    grade->addWidget(rotuloAgrupamento, 2, 0);
    grade->addWidget(edtAgrupamento, 2, 1);
    layout->addLayout(grade);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    BtnPesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    BtnPesquisar->setDefault(true);
    BtnEstornar = new QPushButton(QStringLiteral("Estornar"), this);
    BtnEstornar->setObjectName(QStringLiteral("BtnEstornar"));
    botoes->addWidget(BtnPesquisar);
    botoes->addWidget(BtnEstornar);
    layout->addLayout(botoes);
    pnlLstDocs = new QWidget(this);
    pnlLstDocs->setObjectName(QStringLiteral("pnlLstDocs"));
    auto *painel = new QVBoxLayout(pnlLstDocs);
    painel->setContentsMargins(0, 0, 0, 0);
    LstDocs = new QTreeWidget(pnlLstDocs);
    LstDocs->setObjectName(QStringLiteral("LstDocs"));
    LstDocs->setRootIsDecorated(false);
    LstDocs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LstDocs->setSelectionBehavior(QAbstractItemView::SelectRows);
    LstDocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LstDocs->setHeaderLabels({QString::fromUtf8("Histórico"), QString::fromUtf8("Número")});
    // The header emits sectionClicked only while its sections are clickable; the sorting connected
    // below depends on it.
    LstDocs->header()->setSectionsClickable(true);
    // With this policy the context menu is made of the actions added to LstDocs, in the order they
    // were added.
    LstDocs->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *detalhar = new QAction(QStringLiteral("De&talhar"), LstDocs);
    detalhar->setObjectName(QStringLiteral("Detalhar1"));
    auto *tudo = new QAction(QStringLiteral("&Selecionar Tudo"), LstDocs);
    tudo->setObjectName(QStringLiteral("ppmSelecionarTudo"));
    auto *separador = new QAction(LstDocs);
    separador->setSeparator(true);
    auto *estornar = new QAction(QStringLiteral("&Estornar"), LstDocs);
    estornar->setObjectName(QStringLiteral("ppmEstornar"));
    LstDocs->addActions({detalhar, tudo, separador, estornar});
    painel->addWidget(LstDocs);
    layout->addWidget(pnlLstDocs, 1);
    auto *status = new QHBoxLayout;
    Painel0 = new QLabel(this);
    Painel0->setObjectName(QStringLiteral("Painel0"));
    Painel1 = new QLabel(this);
    Painel1->setObjectName(QStringLiteral("Painel1"));
    status->addWidget(Painel0, 1);
    status->addWidget(Painel1, 1);
    layout->addLayout(status);
    resize(600, 420);

    const auto protegido = [this](const char *nome, auto f) { return Protegido(this, QString::fromLatin1(nome), f); };
    connect(BtnPesquisar, &QPushButton::clicked, this, protegido("TEstornoAgrupamento::BtnPesquisarClick", [this] { BtnPesquisarClick(); }));
    connect(BtnEstornar, &QPushButton::clicked, this, protegido("TEstornoAgrupamento::BtnEstornarClick", [this] { BtnEstornarClick(); }));
    // The menu entry runs the same handler as the button, so both take the same path on success
    // and on failure.
    connect(estornar, &QAction::triggered, this, protegido("TEstornoAgrupamento::ppmEstornarClick", [this] { BtnEstornarClick(); }));
    connect(detalhar, &QAction::triggered, this, protegido("TEstornoAgrupamento::DetalharClick", [this] { Detalhar(); }));
    connect(LstDocs, &QTreeWidget::itemDoubleClicked, this, protegido("TEstornoAgrupamento::LstDocsDblClick", [this] { Detalhar(); }));
    connect(tudo, &QAction::triggered, this, protegido("TEstornoAgrupamento::ppmSelecionarTudoClick", [this] { SelecionarTudo(); }));
    connect(LstDocs->header(), &QHeaderView::sectionClicked, this, [this](int coluna) { LstDocs->sortItems(coluna, Qt::AscendingOrder); });
    connect(LstDocs, &QTreeWidget::itemSelectionChanged, this, [this] { AtualizarControles(); });
    connect(edtAgrupamento, &QLineEdit::textChanged, this, [this] { AtualizarControles(); });
    // textEdited fires only for what the user types. DocumentoMudou calls setText on its own
    // field, and with textChanged that would call it again.
    connect(EdtCodConta, &QLineEdit::textEdited, this, protegido("TEstornoAgrupamento::EdtCodContaChange", [this] { ContaMudou(); }));
    connect(EdtCodDoc, &QLineEdit::textEdited, this, protegido("TEstornoAgrupamento::EdtCodDocChange", [this] { DocumentoMudou(); }));
    AtualizarControles();
    edtAgrupamento->setFocus();
    InicializarCustomizacao();
}

// Empties the list once, on the first change after a valid search. While the list is already
// invalid, further typing leaves the message in Painel0 as it is.
void TEstornoAgrupamento::LimparLista()
{
    if (!invalida_) {
        LstDocs->clear();
        Painel0->clear();
    }
    invalida_ = true;
}

void TEstornoAgrupamento::ContaMudou()
{
    // The name matters beyond display: while it is empty and no grouping number is typed,
    // AtualizarControles keeps BtnPesquisar disabled.
    EdtNomebanco->setText(banking::NomeDoBancoDaConta(EdtCodConta->text()));
    LimparLista();
    AtualizarControles();
}

void TEstornoAgrupamento::DocumentoMudou()
{
    // The text is set only when it differs, because setText moves the cursor to the end even if
    // nothing changes.
    if (EdtCodDoc->text() != EdtCodDoc->text().toUpper())
        EdtCodDoc->setText(EdtCodDoc->text().toUpper());
    EdtDescDoc->setText(banking::DescricaoDoDocumentoDeCheque(EdtCodDoc->text()));
    LimparLista();
    AtualizarControles();
}

// Settles two separate things: whether a search is possible, from the typed fields, and whether
// the list can be used, from the two flags and the selection. Without a positive grouping number
// the search needs both a bank name and a document description; with one it needs neither.
void TEstornoAgrupamento::AtualizarControles()
{
    try {
        const int n = Inteiro(edtAgrupamento->text());
        if (n <= 0) {
            EdtNomebanco->setEnabled(true);
            EdtDescDoc->setEnabled(true);
            EdtCodConta->setEnabled(true);
            EdtCodDoc->setEnabled(true);
            BtnPesquisar->setEnabled(!EdtNomebanco->text().isEmpty() && !EdtDescDoc->text().isEmpty());
        } else {
            BtnPesquisar->setEnabled(true);
            EdtNomebanco->setEnabled(false);
            EdtDescDoc->setEnabled(false);
        }
        if (invalida_ || !pesquisado_) {
            banking::MostrarListaSemDocumentos(LstDocs, pesquisado_);
            pnlLstDocs->setEnabled(false);
            BtnEstornar->setEnabled(false);
        } else {
            BtnEstornar->setEnabled(!LstDocs->selectedItems().isEmpty());
            pnlLstDocs->setEnabled(true);
        }
    } catch (const std::exception &) {
        Painel0->setText(QStringLiteral("Ocorreu erro ao exibir os documentos"));
    }
    // The action is found by name among the children of LstDocs and copies the button's state, so
    // it has to come after the button was set.
    if (QAction *a = LstDocs->findChild<QAction *>(QStringLiteral("ppmEstornar")))
        a->setEnabled(BtnEstornar->isEnabled());
}

void TEstornoAgrupamento::BtnPesquisarClick()
{
    TAmpulheta ampulheta;
    ListarAgrupamentos(Inteiro(edtAgrupamento->text()));
    Painel1->clear();
}

// Fills the list either with the one grouping typed or, for 0 or less, with the unprinted
// groupings of the typed account and document. Grouping by NUMCHQ gives one row for each, and
// min() picks one history text to stand for its entries.
void TEstornoAgrupamento::ListarAgrupamentos(int numero)
{
    // a typed number lists that grouping whatever its account, document and cheque
    QString sql = QStringLiteral("select NUMCHQ, min(CODCONTA) as CODCONTA, min(CODDOC) as CODDOC, min(HISTORICO) as HISTORICO\nfrom DIARIO\nwhere ");
    if (numero > 0)
        sql += QStringLiteral("NUMCHQ = :NUMCHQ\n");
    else
        sql += QStringLiteral("(NUMDOC is null or NUMDOC = '       ' or NUMDOC = '')\nand NUMCHQ >= 1\nand CODCONTA = :CODCONTA\nand CODDOC = :CODDOC\n");
    sql += QStringLiteral("group by NUMCHQ\norder by NUMCHQ");
    db::Dataset q(QStringLiteral("qryBase"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(sql);
    if (numero > 0) {
        q.paramByName(QStringLiteral("NUMCHQ")).setValue(numero);
    } else {
        q.paramByName(QStringLiteral("CODCONTA")).setValue(Inteiro(EdtCodConta->text()));
        q.paramByName(QStringLiteral("CODDOC")).setValue(EdtCodDoc->text().trimmed().toUpper());
    }
    // Cleared and marked invalid before the query opens, so a failed search leaves no rows of the
    // previous one to reverse.
    LstDocs->clear();
    invalida_ = true;
    int contagem = 0;
    bool cortado = false;
    try {
        q.open();
        for (; !q.eof(); q.next()) {
            if (q.field(0).asInteger() <= 0)
                continue;
            // Reached only when one more row exists beyond the limit: 100 groupings are listed
            // with no warning, while the 101st sets the flag and is not added.
            if (contagem == LimiteDoEstornoAgrupamento) {
                cortado = true;
                break;
            }
            // Column 1 holds the bare number because Detalhar and Estornar read it back from
            // there; formatting it would break both.
            auto *i = new QTreeWidgetItem(LstDocs, QStringList{q.field(3).asString().trimmed() + QStringLiteral(" e outros"),
                                                               QString::number(q.field(0).asInteger())});
            i->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            ++contagem;
        }
    } catch (...) {
        Painel0->setText(QString::fromUtf8("Ocorreu erro na última pesquisa"));
        AtualizarControles();
        throw;
    }
    // Set even when nothing was found. In that case invalida_ stays true, which keeps the empty
    // list disabled.
    pesquisado_ = true;
    if (contagem == 0) {
        Painel0->setText(QStringLiteral("Nenhum documento agrupado foi encontrado"));
    } else {
        invalida_ = false;
        if (contagem == 1) {
            Painel0->setText(QStringLiteral("Apenas um agrupamento foi encontrado"));
        } else if (cortado) {
            MensagemAdvertencia(QString::fromUtf8("Apenas os primeiros %1 agrupamentos serão listados").arg(LimiteDoEstornoAgrupamento));
            Painel0->setText(QString::fromUtf8("Mais de %1  agrupamentos foram encontrados, apenas %1 estão listados").arg(LimiteDoEstornoAgrupamento));
        } else {
            Painel0->setText(QStringLiteral("%1 agrupamentos foram encontrados").arg(contagem));
        }
    }
    AtualizarControles();
}

// Opens one window for each selected row, not just for the one clicked.
void TEstornoAgrupamento::Detalhar()
{
    for (int i = 0; i < LstDocs->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *item = LstDocs->topLevelItem(i); item->isSelected()) {
            auto *janela = new TMostrarAgrupamento(this);
            janela->Mostrar(item->text(1).toInt());
            MostrarForm(janela);
        }
}

void TEstornoAgrupamento::SelecionarTudo()
{
    if (invalida_)
        return;
    LstDocs->selectAll();
    AtualizarControles();
    BtnEstornar->setEnabled(true);
}

// Executar handles its own failures, so this catch is for what escapes outside its try block. The
// controls are put right before the exception goes on to the wrapper given at connect time.
void TEstornoAgrupamento::BtnEstornarClick()
{
    try {
        Estornar();
    } catch (...) {
        Painel0->clear();
        AtualizarControles();
        throw;
    }
    AtualizarControles();
}

void TEstornoAgrupamento::Estornar()
{
    // The numbers are copied out before the run, since the rows they come from may be deleted
    // after it.
    QStringList numeros;
    for (int i = 0; i < LstDocs->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *item = LstDocs->topLevelItem(i); item->isSelected())
            numeros << item->text(1);
    if (numeros.isEmpty())
        return;
    TExecutaEstornoAgrupamento executor(this);
    if (AoEstornar)
        AoEstornar(executor);
    QStringList estornados;
    // Walks from the last row to the first because each delete shifts the rows after it. With 12
    // rows, 5 of them selected and a cancel after 3, those 3 go and Painel0 reports 9 left.
    if (executor.Executar(numeros, &estornados)) {
        // an interrupted run keeps the groupings it did not reach on the list
        for (int i = LstDocs->topLevelItemCount() - 1; i >= 0; --i)
            if (QTreeWidgetItem *item = LstDocs->topLevelItem(i); estornados.contains(item->text(1)))
                delete item;
    } else {
        // After a failure some of the listed groupings may already be reversed, so the whole list
        // goes and a new search is needed.
        LimparLista();
        AtualizarControles();
    }
    if (invalida_ || LstDocs->topLevelItemCount() == 0) {
        // A list emptied by the run counts as invalid, so AtualizarControles disables it as it
        // does before a search.
        invalida_ = true;
        Painel0->clear();
    } else {
        Painel0->setText(QStringLiteral("Restaram %1 agrupamento(s)").arg(LstDocs->topLevelItemCount()));
    }
}

void AbrirEstornoAgrupamento(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEstornoAgrupamento(ui::mainWindow(), std::move(solicitante)));
}
