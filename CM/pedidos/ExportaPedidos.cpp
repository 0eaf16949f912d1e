/*
 * Lets the user search purchase orders by place, supplier and emission dates, shows them in a grid
 * and writes the same rows to an xlsx workbook. One dataset, movimento_, serves both halves: the
 * search rebuilds its SQL and opens it, the grid displays it through fonte_, and the export walks
 * it from first to last row. Grid and sheet also share one column list, so they agree on columns
 * and order. The export button is enabled after a search that found rows. Bad input is raised as
 * EErro from the click handlers.
 */
#include "CM/pedidos/ExportaPedidos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/report/LibXlsxWriter.h"

namespace cm {

// The list is a function-local static, so the returned reference stays valid for the whole run. A
// new entry needs a column of the same name in kMovimento, because GravarPlanilha looks each field
// up by campo.
const QList<TColunaExportacaoPedidos> &ColunasDaExportacaoDePedidos()
{
    static const QList<TColunaExportacaoPedidos> colunas = {
        {"Pedido", "Pedido", 8},  {"Fornecedor", "Fornecedor", 10}, {"Nome", "Nome", 40},
        {"Emissão", "Emissão", 12}, {"Local", "Local", 6},          {"Descrição local", "Descrição local", 30},
        {"Valor", "Valor", 12},   {"Histórico", "Histórico", 40},   {"Observação", "Observação", 60},
    };
    return colunas;
}

// Moves the cursor of the dataset it receives: it starts at first() and stops at eof, and does not
// return to the row that was current. The dataset must be open and have a field for each campo in
// the list.
void GravarPlanilha(db::Dataset &dataset, const QList<TColunaExportacaoPedidos> &colunas, const QString &arquivo)
{
    lxw_workbook *livro = workbook_new(arquivo.toUtf8().constData());
    if (!livro)
        throw EErro(QStringLiteral("Não foi possível criar o arquivo %1.").arg(arquivo));
    lxw_worksheet *folha = workbook_add_worksheet(livro, nullptr);
    worksheet_set_landscape(folha);
    lxw_format *data = workbook_add_format(livro);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format *valor = workbook_add_format(livro);
    format_set_num_format(valor, "#,##0.00");
    for (int c = 0; c < colunas.size(); ++c) {
        worksheet_write_string(folha, 0, lxw_col_t(c), colunas[c].titulo, nullptr);
        worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), colunas[c].largura, nullptr);
    }
    // Row 0 holds the titles, so the first record goes to row 1. The row number advances together
    // with next() in the loop header, which keeps record and row in step.
    lxw_row_t linha = 1;
    for (dataset.first(); !dataset.eof(); dataset.next(), ++linha)
        for (int c = 0; c < colunas.size(); ++c) {
            const db::Field &f = dataset.fieldByName(QString::fromUtf8(colunas[c].campo));
            // A null leaves the cell blank instead of writing 0 or an empty text. The later
            // columns do not shift, since the position comes from c.
            if (f.isNull())
                continue;
            const QVariant v = f.value();
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Double:
                // Integers are written without a format and doubles with two decimals: an order
                // number 1234 stays 1234, while a value of 1234.5 is shown with thousands
                // separator and as ,50 or .50 according to the reader's locale.
                worksheet_write_number(folha, linha, lxw_col_t(c), v.toDouble(), v.typeId() == QMetaType::Double ? valor : nullptr);
                break;
            case QMetaType::QDateTime:
            case QMetaType::QDate: {
                // A plain date becomes midnight here. The cell keeps the time of day, but its
                // format shows just the day.
                const QDateTime dt = v.toDateTime();
                lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                               double(dt.time().second())};
                worksheet_write_datetime(folha, linha, lxw_col_t(c), &d, data);
                break;
            }
            default:
                worksheet_write_string(folha, linha, lxw_col_t(c), f.asString().toUtf8().constData(), nullptr);
            }
        }
    // libxlsxwriter assembles and writes the file at this call, so a path that cannot be written
    // shows up here and not at workbook_new. The call also frees the workbook with its sheet and
    // formats.
    if (workbook_close(livro) != LXW_NO_ERROR)
        throw EErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
}

} // namespace cm

namespace {

// Cancelled orders (closed automatically) stay out; closed-by-hand ones are listed.
const char *const kMovimento = "select * from (select PEDIDO.NUMPED as Pedido, PEDIDO.FORNECEDOR as Fornecedor, CADASTRO.NOMECAD as Nome,\n"
                               "PEDIDO.LOCAL as Local, LOCAL.DESCLOC as [Descrição local], PEDIDO.DATAEMI as [Emissão], PEDIDO.PAGAR as Valor,\n"
                               "PEDIDO.OBS as [Histórico], substring(PEDIDO.[Observação], 1, 4000) as [Observação], PEDIDO.SITPED as [Situação]\n"
                               "from PEDIDO inner join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = PEDIDO.FORNECEDOR\n"
                               "inner join LOCAL on LOCAL.LOCAL = PEDIDO.LOCAL) t\n"
                               "where coalesce([Situação], '') <> 'C'\n";

// An empty field gives a null QDate, which the search reads as no limit on that side. Text that is
// not a real day, such as 31/02, raises EErro instead of being ignored.
QDate LerData(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return {};
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw EErro(QStringLiteral("Data inválida: %1").arg(t));
    return d;
}

} // namespace

// movimento_ is declared before fonte_, so the dataset already exists when the data source takes
// its pointer, and it is destroyed after it. ModuloDados must be set before this window is built.
TExportaPedidos::TExportaPedidos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), movimento_(std::make_unique<db::Dataset>(QStringLiteral("Movimento"))),
      fonte_(std::make_unique<db::DataSource>(movimento_.get()))
{
    setObjectName(QStringLiteral("ExportaPedidos"));
    setWindowTitle(QStringLiteral("Exportação de pedidos de compra"));
    setMinimumSize(745, 308);
    movimento_->setConnection(&ModuloDados->Empresa);
    ModuloDados->LigarDataSet(*movimento_);
    movimento_->setLockType(db::LockType::ReadOnly);

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    const auto campo = [&](const QString &rotulo, const char *nome) {
        auto *l = new QLabel(rotulo, this);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        l->setBuddy(e);
        topo->addWidget(l);
        topo->addWidget(e);
        return e;
    };
    edtLocal = campo(QStringLiteral("Local"), "edtLocal");
    edtFornecedor = campo(QStringLiteral("Fornecedor"), "edtFornecedor");
    edtDataIni = campo(QStringLiteral("de:"), "edtDataIni");
    edtDataFim = campo(QString::fromUtf8("até:"), "edtDataFim");
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnPesquisar);
    layout->addLayout(topo);
    dbgMovimento = new TGradeEdicao(this);
    dbgMovimento->setObjectName(QStringLiteral("dbgMovimento"));
    dbgMovimento->setUseDatasetFields(false);
    QStringList colunas;
    // Each entry is one tab-separated text of field, width, title and T; the first column becomes
    // Pedido, 8, Pedido, T.
    for (const auto &c : cm::ColunasDaExportacaoDePedidos())
        colunas << QStringLiteral("%1\t%2\t%3\tT").arg(QString::fromUtf8(c.campo)).arg(c.largura).arg(QString::fromUtf8(c.titulo));
    dbgMovimento->setSelected(colunas);
    dbgMovimento->setDataSource(fonte_.get());
    layout->addWidget(dbgMovimento, 1);
    auto *baixo = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Arquivo a gerar:"), this);
    edtFileName = new QLineEdit(this);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    rotulo->setBuddy(edtFileName);
    btnExportar = new QPushButton(QStringLiteral("Exportar"), this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnExportar->setToolTip(QStringLiteral("O Excel deve estar instalado neste computador"));
    // Nothing has been searched yet, so there is no open dataset to write; btnPesquisarClick
    // enables the button.
    btnExportar->setEnabled(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    baixo->addWidget(rotulo);
    baixo->addWidget(edtFileName, 1);
    baixo->addWidget(btnExportar);
    baixo->addWidget(btnCancelar);
    layout->addLayout(baixo);
    // Both handlers throw EErro on bad input, so they are connected through Protegido, with the
    // handler's name, rather than directly.
    connect(btnPesquisar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TExportaPedidos::btnPesquisarClick"), [this] {
                btnPesquisarClick();
            }));
    connect(btnExportar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TExportaPedidos::btnExportarClick"), [this] {
                btnExportarClick();
            }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    InicializarCustomizacao();
}

// Defined here because the header just forward-declares Dataset and DataSource, and unique_ptr
// needs the complete types to delete them.
TExportaPedidos::~TExportaPedidos() = default;

void TExportaPedidos::btnPesquisarClick()
{
    const QDate inicio = LerData(edtDataIni), fim = LerData(edtDataFim);
    const QString local = edtLocal->text().trimmed(), fornecedorTexto = edtFornecedor->text().trimmed();
    // With no filter at all the query would list the whole order table, so at least one is
    // required.
    if (!inicio.isValid() && !fim.isValid() && local.isEmpty() && fornecedorTexto.isEmpty())
        throw EErro(QStringLiteral("É preciso informar um dos filtros"));
    bool ok = true;
    // An empty text means no supplier filter. The later tests look at the text and not at the
    // number, so a typed 0 still filters by supplier 0. Text such as 12a, or a number too large
    // for int, clears ok.
    const int fornecedor = fornecedorTexto.isEmpty() ? 0 : fornecedorTexto.toInt(&ok);
    if (!ok)
        throw EErro(QStringLiteral("Fornecedor inválido: %1").arg(fornecedorTexto));
    // Input errors are all raised above this point, so a mistyped filter leaves the current list
    // open.
    movimento_->close();
    // whole days: any time of the first and of the last day
    QString sql = QString::fromUtf8(kMovimento);
    // kMovimento already ends in a where clause, so each filter can be appended with and. datediff
    // counts day boundaries from emission to limit: for a start on the 10th, an emission on the
    // 10th at 15:30 gives 0 and stays, one on the 9th at 23:59 gives 1 and drops out.
    if (inicio.isValid())
        sql += QString::fromUtf8("and datediff(day, [Emissão], :DataIni) <= 0\n");
    if (fim.isValid())
        sql += QString::fromUtf8("and datediff(day, [Emissão], :DataFim) >= 0\n");
    if (!fornecedorTexto.isEmpty())
        sql += QStringLiteral("and Fornecedor = :Fornecedor\n");
    if (!local.isEmpty())
        sql += QStringLiteral("and Local = :Local\n");
    sql += QStringLiteral("order by Pedido");
    movimento_->setSql(sql);
    // These tests repeat the ones that built the text, so values are set for exactly the
    // parameters it contains. A new filter needs both halves.
    if (inicio.isValid())
        movimento_->paramByName(QStringLiteral("DataIni")).setValue(QDateTime(inicio, QTime(0, 0)));
    if (fim.isValid())
        movimento_->paramByName(QStringLiteral("DataFim")).setValue(QDateTime(fim, QTime(0, 0)));
    if (!fornecedorTexto.isEmpty())
        movimento_->paramByName(QStringLiteral("Fornecedor")).setValue(fornecedor);
    if (!local.isEmpty())
        movimento_->paramByName(QStringLiteral("Local")).setValue(local);
    // Disabled before opening, so that a query that fails leaves nothing to export.
    btnExportar->setEnabled(false);
    TAmpulheta ampulheta;
    movimento_->open();
    btnExportar->setEnabled(!movimento_->isEmpty());
}

void TExportaPedidos::btnExportarClick()
{
    // the program writes the workbook itself: no spreadsheet program needs to be installed
    const QString arquivo = edtFileName->text().trimmed();
    if (arquivo.isEmpty())
        throw EErro(QStringLiteral("É preciso informar o arquivo a ser gerado."));
    {
        // The inner block ends the TAmpulheta before the message appears, and also when
        // GravarPlanilha throws.
        TAmpulheta ampulheta;
        // Writes the rows of the last search; filters edited since then have no effect until the
        // next one.
        cm::GravarPlanilha(*movimento_, cm::ColunasDaExportacaoDePedidos(), arquivo);
    }
    MensagemAdvertencia(QStringLiteral("Arquivo %1 gerado com sucesso.").arg(arquivo));
}

void AbrirExportaPedidos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TExportaPedidos(ui::mainWindow(), std::move(solicitante)));
}
