/*
 * Runs the window where a tank truck's sheet is typed and the progress window that shows its
 * import. Choosing a place and a day goes through IniciarDigitacao, which saves the sheet on
 * screen, opens the rows of the new place and lays that day's typing file over them. The
 * remembered place and day, not the header's controls, decide which file the rows belong to, so
 * they change only after the old sheet is saved. Lancar turns the rows into text lines and gives
 * them to the import, directly or through the progress window. The flag propagando_ separates
 * posts made by the code's own loops from the operator's.
 */
#include "fleet/combustivel/DigitacaoAbastecimentoComboio.h"

#include "Repositorio/forms/erro/MostrarException.h"

#include "fleet/combustivel/DigitacaoComboio.h"

#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TabelaTemporaria.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DescricaoDoCodigo.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/core/Excecoes.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace digitacao_comboio {

// Field names of qryReposicao, used by the query's reader, the grid and the colours alike. The
// first three are columns of the select; EquipamentoLido exists only as the calculated field added
// in the constructor.
const QString kMarcacao = QString::fromUtf8("Marcação");
const QString kReposicao = QString::fromUtf8("Reposição");
const QString kModo = QString::fromUtf8("ModoDeLubrificação");
const QString kEquipamentoLido = QStringLiteral("EquipamentoLido");

}

using namespace digitacao_comboio;

TDigitacaoAbastecimentoComboio::TDigitacaoAbastecimentoComboio(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("DigitacaoAbastecimentoComboio"));
    setWindowTitle(QStringLiteral("Abastecimento de comboio"));
    if (ModuloDados)
        qryReposicao.setConnection(&ModuloDados->Empresa);
    // The two null casts give each row an empty numeric column to type into. CODCOMP and NUMREF
    // keep the bare codes beside the texts shown, because the typing lines are matched by code and
    // not by description. The order by Prefixo keeps the compartments of one equipment on adjacent
    // rows, which the grouping of the grid relies on.
    qryReposicao.setSql(QString::fromUtf8(
        "select a.Prefixo, a.[Descrição Equipamento], a.UnidadeMedidor, a.Numref as NUMREF, a.Compartimento as CODCOMP, "
        "a.Compartimento + ' - ' + coalesce(a.[Descrição], '') as Compartimento, "
        "cast(a.Numref as varchar(10)) + ' - ' + coalesce(a.Ident, '') as Produto, "
        "a.Prefixo + ' - ' + coalesce(a.[Descrição Equipamento], '') as Equipamento, "
        "cast(null as numeric(12,2)) as [Marcação], cast(null as numeric(12,2)) as [Reposição], a.[ModoDeLubrificação] "
        "from AbastecimentoComboio a where a.Local = :Local order by a.Prefixo, a.Compartimento"));
    qryReposicao.setLockType(db::LockType::BatchOptimistic);
    // the equipment as the sheet names it, with the reading typed so far
    qryReposicao.addField(kEquipamentoLido, db::FieldType::String, 100).setKind(db::FieldKind::Calculated);
    // The text depends on the reading, so a reading typed through the inspector shows in the
    // equipment's cell although that cell's own field stores nothing.
    qryReposicao.onCalcFields.set([](db::Dataset &q) {
        q.fieldByName(kEquipamentoLido)
            .setValue(TextoDoEquipamento(q.fieldByName(QStringLiteral("Prefixo")).asString(),
                                         q.fieldByName(QString::fromUtf8("Descrição Equipamento")).asString(), q.fieldByName(kMarcacao).value(),
                                         q.fieldByName(QStringLiteral("UnidadeMedidor")).asString()));
    });
    // typed rows stay in memory: the typing file keeps them, the import posts them
    qryReposicao.beforeOpen.set([](db::Dataset &ds) {
        if (ModuloDados)
            ModuloDados->DoBeforeOpen(ds);
        CriarTabelaTemporariaBeforeOpen(ds);
    });
    // The counterpart of the creation in beforeOpen: each close of the query removes the temporary
    // table, and the next open makes it again.
    qryReposicao.afterClose.set([](db::Dataset &ds) { RemoverTabelaTemporaria(ds); });
    // A post by the operator copies the reading to the other rows of the same equipment. The
    // copies are posts too, and the flag keeps them from starting the copy again.
    qryReposicao.afterPost.chain([this](db::Dataset &) {
        if (!propagando_)
            PropagarLeitura();
    });

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    // F2 picks the place in the places' lookup; its description shows beside the code
    auto *local = new TEdicao(this);
    local->setObjectName(QStringLiteral("edtLocal"));
    local->setMaxLength(3);
    local->MenuLookup = QStringLiteral("TabelaLocalConsulta");
    local->MenuInsert = QStringLiteral("TabelaLocalEdicao");
    local->LinkField = QStringLiteral("LOCAL");
    edtLocal = local;
    edtData = new TCampoDeDataOpcional(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // A date edit always holds some date, so the minimum stands for "no day". The special text, a
    // single space, is what the control shows at its minimum, which makes it look empty.
    // DataDigitada turns that minimum into an invalid date.
    edtData->setMinimumDate(QDate(1899, 12, 30));
    edtData->setSpecialValueText(QStringLiteral(" "));
    edtData->setDate(edtData->minimumDate());
    auto *rotuloLocal = new QLabel(QStringLiteral("Local"), this);
    rotuloLocal->setBuddy(edtLocal);
    auto *data = new QLabel(QStringLiteral("Data"), this);
    data->setBuddy(edtData);
    topo->addWidget(rotuloLocal);
    topo->addWidget(edtLocal, 1);
    topo->addWidget(data);
    topo->addWidget(edtData);
    topo->addStretch();
    layout->addLayout(topo);
    TDescricaoDoCodigo::DoLocal(edtLocal);
    setTabOrder(edtLocal, edtData);
    // the sheet is typed in place: the reading, the quantity and the exchange; the rows are the
    // place's compartments, none added or removed here
    auto *grade = new TGradeEdicao(this);
    grdReposicao = grade;
    grdReposicao->setObjectName(QStringLiteral("grdReposicao"));
    grdReposicao->setSelected({QStringLiteral("EquipamentoLido\t40\tEquipamento"), QStringLiteral("Compartimento\t25\tCompartimento\tT"),
                               QStringLiteral("Produto\t25\tProduto\tT"), QString::fromUtf8("Reposição\t10\tQuantidade"),
                               QString::fromUtf8("ModoDeLubrificação\t5\tTroca"), QString::fromUtf8("Marcação\t10\tMarcação")});
    // the reading stays in the model for the colours, out of sight: it is typed in the inspector
    // without the maintenance integrated every note carries the one default product
    const bool semProduto = ModuloDados && !ManutencaoIntegradaNosComandos();
    // Columns are found by field name, and a name the model does not have gives a negative index
    // and is skipped. A reset or a new layout can rebuild the header's sections, so the hiding is
    // repeated on both signals, and once below for the present columns.
    const auto esconderLeitura = [this, semProduto] {
        if (const int n = grdReposicao->datasetModel()->columnOf(kMarcacao); n >= 0)
            grdReposicao->setColumnHidden(n, true);
        if (const int n = grdReposicao->datasetModel()->columnOf(QStringLiteral("Produto")); n >= 0)
            grdReposicao->setColumnHidden(n, semProduto);
    };
    connect(grdReposicao->model(), &QAbstractItemModel::modelReset, this, esconderLeitura);
    connect(grdReposicao->model(), &QAbstractItemModel::layoutChanged, this, esconderLeitura);
    esconderLeitura();
    // the equipment's cell is typed through the reading inspector, bound to the reading
    dtiEquipamento = new QWidget(this);
    dtiEquipamento->setObjectName(QStringLiteral("dtiEquipamento"));
    dtiEquipamento->setAutoFillBackground(true);
    auto *inspetor = new QHBoxLayout(dtiEquipamento);
    inspetor->setContentsMargins(2, 0, 0, 0);
    inspetor->setSpacing(4);
    lblMarcacao = new QLabel(dtiEquipamento);
    lblMarcacao->setObjectName(QStringLiteral("lblMarcacao"));
    edtMarcacao = new TDBEdicao(dtiEquipamento, QStringLiteral("edtMarcacao"), &dtsReposicao, kMarcacao);
    lblMarcacao->setBuddy(edtMarcacao);
    inspetor->addWidget(lblMarcacao);
    inspetor->addWidget(edtMarcacao, 1);
    // Focus given to the panel as a whole lands in its line edit, so the operator can type as soon
    // as the grid opens the inspector.
    dtiEquipamento->setFocusProxy(edtMarcacao);
    dtiEquipamento->hide();
    // These three controls, and the grid further down, share one eventFilter, which tells them
    // apart by comparing the object it receives.
    edtMarcacao->installEventFilter(this);
    edtLocal->installEventFilter(this);
    edtData->installEventFilter(this);
    // the exchange is a box to tick: T ticked, R not
    grdReposicao->setControlType({QStringLiteral("EquipamentoLido;CustomEdit;dtiEquipamento;F"), QString::fromUtf8("ModoDeLubrificação;CheckBox;T;R")});
    // The cell's field is calculated and cannot take a value itself. The inspector's edit is bound
    // to the reading's field instead, and the calculated text follows from it.
    grade->PermitirControleNoCalculado(kEquipamentoLido);
    grdReposicao->installEventFilter(this);
    // The caption names the unit and the equipment of the current row and so changes with it: unit
    // H and prefix CAM01 give "Marcação em h de CAM01".
    qryReposicao.afterScroll.chain([this](db::Dataset &q) {
        lblMarcacao->setText(TituloDaMarcacao(q.fieldByName(QStringLiteral("UnidadeMedidor")).asString(), q.fieldByName(QStringLiteral("Prefixo")).asString().trimmed()));
    });
    qryReposicao.beforeInsert.chain([](db::Dataset &) { throw EAbort(); });
    qryReposicao.beforeDelete.chain([](db::Dataset &) { throw EAbort(); });
    grdReposicao->setDataSource(&dtsReposicao);
    // the rows come by equipment; its name shows on the first row of each
    grdReposicao->datasetModel()->setGroupField(kEquipamentoLido);
    grade->CorDaCelula = [this](int linha, db::Field *campo, bool) -> QColor {
        return campo ? CorDaCelula(linha, campo->fieldName()) : QColor();
    };
    layout->addWidget(grdReposicao, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    const auto botao = [&](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    btnLancar = botao("btnLancar", QString::fromUtf8("Lançar"));
    btnNovo = botao("btnNovo", QStringLiteral("Novo"));
    btnFechar = botao("btnFechar", QStringLiteral("Fechar"));
    layout->addLayout(botoes);
    resize(860, 480);

    // Leaving a control signals the end of editing even when nothing changed. Both controls call
    // the same method, which returns at once when the place and the day are still the remembered
    // ones.
    connect(edtLocal, &QLineEdit::editingFinished, this,
            Protegido(this, QStringLiteral("TDigitacaoAbastecimentoComboio::edtIniciarDigitacao"), [this] { IniciarDigitacao(); }));
    connect(edtData, &QDateEdit::editingFinished, this,
            Protegido(this, QStringLiteral("TDigitacaoAbastecimentoComboio::edtDataExit"), [this] { IniciarDigitacao(); }));
    connect(btnLancar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TDigitacaoAbastecimentoComboio::btnLancarClick"), [this] {
                // the window frees itself when the operator closes it
                Lancar(new TImportacaoAbastecimentoComboio(this));
            }));
    connect(btnNovo, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TDigitacaoAbastecimentoComboio::btnNovoClick"), [this] { Novo(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

// Closing here, while the members still exist, lets afterClose remove the temporary table.
TDigitacaoAbastecimentoComboio::~TDigitacaoAbastecimentoComboio()
{
    qryReposicao.close();
}

// Gives an invalid date while the control is at its minimum, 30/12/1899; any later day is returned
// as it is.
QDate TDigitacaoAbastecimentoComboio::DataDigitada() const
{
    return edtData->date() > edtData->minimumDate() ? edtData->date() : QDate();
}

// Built from the header's controls, unlike the paths in SalvarDigitacao and Lancar, which use the
// remembered pair. It raises when the place is not a valid code, so the caller checks for an empty
// place and a missing day first.
QString TDigitacaoAbastecimentoComboio::ArquivoDaDigitacao() const
{
    return ObterArquivoRascunho(PastaDosRascunhos(), edtLocal->text().trimmed(), DataDigitada());
}

// Reads each row by moving the dataset through it, which leaves the last row current; a caller
// that cares about the position must keep it. Place and day come from the remembered pair because
// the header may already show the next ones when the old sheet is being saved.
QStringList TDigitacaoAbastecimentoComboio::MontarLinhas()
{
    QList<TLinhaDigitada> linhas;
    if (!qryReposicao.isActive())
        return {};
    const QString local = localLembrado_;
    for (int i = 1; i <= qryReposicao.recordCount(); ++i) {
        qryReposicao.setRecNo(i);
        linhas << TLinhaDigitada{qryReposicao.fieldByName(QStringLiteral("Prefixo")).asString().trimmed(), local, dataLembrada_,
                                 qryReposicao.fieldByName(kMarcacao).value(), qryReposicao.fieldByName(QStringLiteral("CODCOMP")).asString().trimmed(),
                                 qryReposicao.fieldByName(QStringLiteral("NUMREF")).asInteger(), qryReposicao.fieldByName(kReposicao).value(),
                                 qryReposicao.fieldByName(kModo).asString().trimmed()};
    }
    // The qualifier reaches the free function, which the method of the same name hides. It drops
    // the rows without a quantity and turns the others into text.
    return ::MontarLinhas(linhas);
}

// Without both a place and a day there is no file name, and nothing is written. A sheet with no
// quantities still overwrites its file with an empty one, so that quantities erased on screen do
// not come back. A failed write raises and leaves the caller's state as it was.
void TDigitacaoAbastecimentoComboio::SalvarDigitacao()
{
    if (localLembrado_.isEmpty() || !dataLembrada_.isValid())
        return;
    SalvarRascunho(ObterArquivoRascunho(PastaDosRascunhos(), localLembrado_, dataLembrada_), MontarLinhas());
}

void TDigitacaoAbastecimentoComboio::IniciarDigitacao()
{
    const QString local = edtLocal->text().trimmed();
    const QDate data = DataDigitada();
    if (local == localLembrado_ && data == dataLembrada_)
        return;
    TAmpulheta ampulheta;
    // Checked before anything is saved or reopened: a refused code raises here while the rows and
    // the remembered pair still belong together.
    if (!local.isEmpty())
        VerificarLocalDoRascunho(local);
    // the typing of the place and day on screen is kept before another is shown
    SalvarDigitacao();
    // Compared before the remembered place is replaced below. The query depends on the place
    // alone, so a change of day does not run it again.
    const bool outroLocal = local != localLembrado_;
    localLembrado_ = local;
    dataLembrada_ = data;
    if (outroLocal || !qryReposicao.isActive()) {
        qryReposicao.close();
        qryReposicao.paramByName(QStringLiteral("Local")).setValue(local);
        if (ModuloDados)
            qryReposicao.open();
    }
    if (!local.isEmpty() && data.isValid() && qryReposicao.isActive())
        AplicarRascunho(CarregarRascunho(ArquivoDaDigitacao()));
}

// Lays the lines of a typing file over the open rows; an empty list leaves them untouched. The
// reading is looked up by equipment, the quantity also by compartment and product. A row that the
// file does not mention loses its reading and its quantity.
void TDigitacaoAbastecimentoComboio::AplicarRascunho(const QStringList &linhas)
{
    if (linhas.isEmpty())
        return;
    propagando_ = true;
    // The guard lowers the flag on each way out, also when an edit or a post raises; otherwise
    // later readings would no longer be copied between rows.
    const auto fim = qScopeGuard([this] { propagando_ = false; });
    const int atual = qryReposicao.recNo();
    const QString local = localLembrado_;
    for (int i = 1; i <= qryReposicao.recordCount(); ++i) {
        qryReposicao.setRecNo(i);
        const QString prefixo = qryReposicao.fieldByName(QStringLiteral("Prefixo")).asString().trimmed();
        const double marcacao = ObterMarcacaoDigitada(linhas, prefixo, local, dataLembrada_);
        const double reposicao = ObterReposicaoDigitada(linhas, prefixo, local, dataLembrada_,
                                                        qryReposicao.fieldByName(QStringLiteral("CODCOMP")).asString().trimmed(),
                                                        qryReposicao.fieldByName(QStringLiteral("NUMREF")).asInteger());
        qryReposicao.edit();
        // The lookups answer 0 when no line matches. Such a value is stored as null, so the cell
        // stays empty and uncoloured instead of showing a typed zero: 0 becomes null, 12.5 stays
        // 12.5.
        qryReposicao.fieldByName(kMarcacao).setValue(marcacao > 0.0000004 ? QVariant(marcacao) : QVariant());
        qryReposicao.fieldByName(kReposicao).setValue(reposicao > 0.0000004 ? QVariant(reposicao) : QVariant());
        qryReposicao.post();
    }
    if (atual > 0)
        qryReposicao.setRecNo(atual);
}

// A reading belongs to the equipment, while each row is one of its compartments. With CAM01 on
// rows 1 to 3 and CAM02 on row 4, posting 1500 on row 2 writes 1500 to rows 1 and 3 and skips row
// 4. An erased reading is copied as well, which clears it on all three.
void TDigitacaoAbastecimentoComboio::PropagarLeitura()
{
    propagando_ = true;
    const auto fim = qScopeGuard([this] { propagando_ = false; });
    // Position, prefix and reading are taken before the loop, because each setRecNo below changes
    // the row that fieldByName reads from.
    const int atual = qryReposicao.recNo();
    const QString prefixo = qryReposicao.fieldByName(QStringLiteral("Prefixo")).asString();
    const QVariant leitura = qryReposicao.fieldByName(kMarcacao).value();
    for (int i = 1; i <= qryReposicao.recordCount(); ++i) {
        qryReposicao.setRecNo(i);
        if (i == atual || qryReposicao.fieldByName(QStringLiteral("Prefixo")).asString() != prefixo)
            continue;
        qryReposicao.edit();
        qryReposicao.fieldByName(kMarcacao).setValue(leitura);
        qryReposicao.post();
    }
    // Back to the row the operator posted, so that the copy does not move the cursor.
    qryReposicao.setRecNo(atual);
}

// Reads the values of the painted row from the model, since the dataset's fields hold only the
// current record and painting must not move it. The equipment's column is coloured by the reading
// and the other columns by the quantity. A field without a column counts as not typed.
QColor TDigitacaoAbastecimentoComboio::CorDaCelula(int linha, const QString &coluna) const
{
    ui::DatasetModel *modelo = grdReposicao->datasetModel();
    const auto naLinha = [&](const QString &nome) {
        const int n = modelo->columnOf(nome);
        return n < 0 ? QVariant() : modelo->data(modelo->index(linha, n), ui::DatasetModel::FieldValueRole);
    };
    const auto digitado = [&](const QString &nome) {
        const QVariant v = naLinha(nome);
        return !v.isNull() && !v.toString().trimmed().isEmpty();
    };
    // the view paints the selection over this colour
    return CorDaCelulaDaDigitacao(coluna == kEquipamentoLido, digitado(kMarcacao), digitado(kReposicao), false);
}

TResultadoDaImportacao TDigitacaoAbastecimentoComboio::Lancar(TImportacaoAbastecimentoComboio *evolucao)
{
    TAmpulheta ampulheta;
    // A row still being edited is posted first, so its last value enters the lines and its reading
    // reaches the equipment's other rows.
    if (qryReposicao.isEditing())
        qryReposicao.post();
    QStringList linhas = MontarLinhas();
    // The server's clock is used when there is a data module, and the local one otherwise.
    const QDateTime agora = ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime();
    TResultadoDaImportacao r;
    if (ModuloDados)
        r = evolucao ? evolucao->Executar(ModuloDados->Empresa, linhas, agora) : ImportarAbastecimentoComboio(ModuloDados->Empresa, linhas, agora);
    // Lines left in the list, refused lines or a negative count each keep the sheet and its file,
    // so the operator can correct the typing and post again. Executar reports a failed run with a
    // count of -1.
    if (!linhas.isEmpty() || !r.Recusadas.isEmpty() || r.Geradas < 0)
        return r;
    // The file goes before the remembered pair is cleared, since its name is built from that pair.
    if (!localLembrado_.isEmpty() && dataLembrada_.isValid())
        QFile::remove(ObterArquivoRascunho(PastaDosRascunhos(), localLembrado_, dataLembrada_));
    // With the pair empty, closing the window writes no file, so the sheet just posted does not
    // return as a draft.
    localLembrado_.clear();
    dataLembrada_ = QDate();
    edtData->setDate(edtData->minimumDate());
    edtLocal->clear();
    qryReposicao.close();
    return r;
}

// Puts the sheet aside: unlike after a complete import, its typing file stays and is loaded again
// when the same place and day are entered. Saving comes first because it needs the open rows and
// the remembered pair; if it raises, nothing is cleared.
void TDigitacaoAbastecimentoComboio::Novo()
{
    SalvarDigitacao();
    localLembrado_.clear();
    dataLembrada_ = QDate();
    edtData->setDate(edtData->minimumDate());
    edtLocal->clear();
    qryReposicao.close();
}

// On a row without a reading, the first Enter opens the inspector. After a reading is typed, the
// next Enter closes it, finds the field filled and moves to the quantity of the same row. If the
// inspector is left empty, Enter opens it again.
void TDigitacaoAbastecimentoComboio::EnterNoEquipamento()
{
    // The cast holds because the constructor creates this grid as a TGradeEdicao and keeps it
    // under the base type.
    auto *grade = static_cast<TGradeEdicao *>(grdReposicao);
    // what the inspector holds reaches the reading first
    grade->FecharEditor();
    const QModelIndex atual = grade->currentIndex();
    if (!atual.isValid() || !qryReposicao.isActive())
        return;
    if (qryReposicao.fieldByName(kMarcacao).isNull()) {
        grade->edit(atual);
        return;
    }
    const int quantidade = grade->datasetModel()->columnOf(kReposicao);
    if (quantidade >= 0)
        grade->setCurrentIndex(grade->model()->index(atual.row(), quantidade));
    // Focus may still be in the closed inspector. This call carries none of the focus reasons that
    // eventFilter answers by opening the inspector, so it does not reopen.
    grade->setFocus();
}

bool TDigitacaoAbastecimentoComboio::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto noEquipamento = [this] {
        const QModelIndex atual = grdReposicao->currentIndex();
        return atual.isValid() && atual.column() == grdReposicao->datasetModel()->columnOf(kEquipamentoLido);
    };
    // outside the grid Enter moves to the next control
    if (evento->type() == QEvent::KeyPress && (objeto == edtLocal || objeto == edtData)) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Enter on the numeric keypad arrives with the keypad modifier, so both forms are
        // accepted. Combinations with Shift, Ctrl or Alt are left to the control.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            && (tecla->modifiers() == Qt::NoModifier || tecla->modifiers() == Qt::KeypadModifier)) {
            focusNextChild();
            return true;
        }
    }
    if (evento->type() == QEvent::KeyPress && (objeto == grdReposicao || objeto == edtMarcacao)) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool enter = (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
                           && (tecla->modifiers() == Qt::NoModifier || tecla->modifiers() == Qt::KeypadModifier);
        if (enter && noEquipamento()) {
            // Protegido returns a callable, as for the buttons' slots, and the trailing
            // parentheses run it at once. The key is then consumed, so neither the grid nor the
            // line edit handles the same Enter.
            Protegido(this, QStringLiteral("TDigitacaoAbastecimentoComboio::grdReposicaoKeyPress"), [this] { EnterNoEquipamento(); })();
            return true;
        }
    }
    // entering the place or the date proposes yesterday when no day is set
    if (evento->type() == QEvent::FocusIn && (objeto == edtLocal || objeto == edtData) && !DataDigitada().isValid() && ModuloDados)
        edtData->setDate(ModuloDados->ObterDataServidor().addDays(-1));
    // entering the grid on the equipment's column opens the inspector
    if (evento->type() == QEvent::FocusIn && objeto == grdReposicao) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Only Tab, Shift+Tab and the mouse count as entering. Focus that returns for another
        // reason, such as the window being activated again, leaves the inspector closed.
        if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::MouseFocusReason)
            QTimer::singleShot(0, this, [this, noEquipamento] {
                // The timer lets the focus change or the click finish first, so the current cell
                // is the one just entered. By then focus may have moved on or an editor may
                // already be open, hence the conditions are tested here and not when the event
                // arrives.
                if (grdReposicao->hasFocus() && noEquipamento() && !grdReposicao->indexWidget(grdReposicao->currentIndex()))
                    static_cast<TGradeEdicao *>(grdReposicao)->edit(grdReposicao->currentIndex());
            });
    }
    return TJanela::eventFilter(objeto, evento);
}

void TDigitacaoAbastecimentoComboio::closeEvent(QCloseEvent *evento)
{
    try {
        SalvarDigitacao();
    } catch (const std::exception &) {
        // a typing that cannot be kept must not keep the window open
    }
    TJanela::closeEvent(evento);
}

// The phase label wraps because MostrarResultado puts the refused lines into it, one below the
// other. The print control is a flat button and stays hidden until there is a result to print.
TImportacaoAbastecimentoComboio::TImportacaoAbastecimentoComboio(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("ImportacaoAbastecimentoComboio"));
    setWindowTitle(QString::fromUtf8("Importação de lubrificação"));
    lblFase->setWordWrap(true);
    lstLctos = new QTreeWidget(this);
    lstLctos->setObjectName(QStringLiteral("lstLctos"));
    lstLctos->setRootIsDecorated(false);
    lstLctos->setHeaderLabels({QStringLiteral("Equipamento"), QStringLiteral("Data"), QStringLiteral("Local"), QString::fromUtf8("Marcação"),
                               QStringLiteral("Erro")});
    AdicionarAoCorpo(lstLctos, 1);
    lblImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    lblImprimir->setObjectName(QStringLiteral("lblImprimir"));
    lblImprimir->setFlat(true);
    lblImprimir->hide();
    AdicionarAoCorpo(lblImprimir, 0);
    connect(lblImprimir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TImportacaoAbastecimentoComboio::lblImprimirClick"),
                      [this] { ImprimirLista(QString::fromUtf8("Importação do bastecimento comboio"), *lstLctos); }));
    resize(640, 360);
}

// Runs the import with two callbacks, one asking whether the operator cancelled and one moving the
// bar and the caption. Each path out calls Terminar, so the window does not stay in its running
// state. A standard exception is shown here and becomes a result with -1 notes, which Lancar takes
// as a reason to keep the typing.
TResultadoDaImportacao TImportacaoAbastecimentoComboio::Executar(db::Connection &c, QStringList &linhas, const QDateTime &agora)
{
    TResultadoDaImportacao r;
    Iniciar();
    try {
        r = ImportarAbastecimentoComboio(
            c, linhas, agora, [this] { return Cancelado(); },
            [this](int feito, int total, const QString &prefixo) {
                // A progress bar whose range is 0 to 0 shows an endless busy animation, so a total
                // of 0 is given the range 0 to 1.
                pgbEvolucao->setRange(0, qMax(1, total));
                pgbEvolucao->setValue(feito);
                DefinirFase(QString::fromUtf8("Importando equipamento '") + prefixo + QStringLiteral("'..."));
            });
    } catch (const std::exception &e) {
        // the run's transaction is already rolled back and the lines are as they were
        MostrarException(this, e, QStringLiteral("TImportacaoAbastecimentoComboio::Executar"));
        Terminar(true);
        TResultadoDaImportacao falha;
        falha.Geradas = -1;
        falha.Fase = QString::fromUtf8("Não foi gerada nenhuma nota de abastecimento");
        return falha;
    } catch (...) {
        // Anything that is not a standard exception only ends the running state here and goes on
        // to the caller.
        Terminar(true);
        throw;
    }
    MostrarResultado(r);
    Terminar(true);
    return r;
}

// A cancelled run leaves the bar where it stopped, while any other result fills it. The label
// shows the phase alone, or the phase, a colon and one refused line per row. The list is cleared
// first, so showing another result does not add to the previous one.
void TImportacaoAbastecimentoComboio::MostrarResultado(const TResultadoDaImportacao &r)
{
    setWindowTitle(r.Cancelada ? QStringLiteral("Importação cancelada") : QString::fromUtf8("Importação concluída"));
    if (!r.Cancelada)
        pgbEvolucao->setValue(pgbEvolucao->maximum());
    lblFase->setText(r.Recusadas.isEmpty() ? r.Fase : r.Fase + QStringLiteral(":\n") + r.Recusadas.join(u'\n'));
    lstLctos->clear();
    for (const TLinhaDaImportacao &n : r.Notas)
        lstLctos->addTopLevelItem(new QTreeWidgetItem(QStringList{n.Equipamento, n.Data, n.Local, n.Marcacao, n.Resultado()}));
    lblImprimir->setVisible(lstLctos->topLevelItemCount() > 0);
}

void AbrirDigitacaoAbastecimentoComboio(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TDigitacaoAbastecimentoComboio(ui::mainWindow(), std::move(solicitante)));
}
