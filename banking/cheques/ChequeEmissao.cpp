/*
 * Issues cheques in two cooperating parts: the options window holds the operator's choices, and
 * the preview window holds the planned run. Opening the data sets passes the first number to the
 * preview, which reads the cheques, numbers them in memory and copies them to a local dataset that
 * the report band prints. The same planned vector is what gets written to the database after
 * printing, so it has to survive from the planning to the end of the print. The choices are kept
 * in the settings from one opening of the window to the next.
 */
#include "banking/cheques/ChequeEmissao.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "banking/cheques/ContaEDocumentoDoCheque.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Format.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The built-in cheque: value, payee, date, place and the amount in words in two lines.
void ModeloPadrao(report::Report &r)
{
    r.clearPages();
    report::Page &pagina = r.addPage();
    report::Band &banda = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndCheque"), QRectF(0, 0, 700, 260));
    // This name has to match the one under which the preview's constructor registers its dataset,
    // as do the field names in the expressions below.
    banda.setDataset(QStringLiteral("Cheques"));
    banda.addMemo(QStringLiteral("memValor"), QRectF(520, 10, 170, 14), QStringLiteral("[FormatFloat('#,##0.00', [Cheques.\"Valor\"])]"));
    // Both amount lines pass the same value and the same 40, and only the last argument tells the
    // first line from the second. Change the two calls together, or the words will not join up.
    banda.addMemo(QStringLiteral("memExtenso1"), QRectF(80, 40, 600, 14), QStringLiteral("[EXTENSO([Cheques.\"Valor\"], 40, 1)]"));
    banda.addMemo(QStringLiteral("memExtenso2"), QRectF(20, 60, 660, 14), QStringLiteral("[EXTENSO([Cheques.\"Valor\"], 40, 2)]"));
    banda.addMemo(QStringLiteral("memFavorecido"), QRectF(40, 85, 640, 14), QStringLiteral("[Cheques.\"Favorecido\"]"));
    banda.addMemo(QStringLiteral("memLocal"), QRectF(300, 110, 120, 14), QStringLiteral("Revo Ruvizozav"));
    banda.addMemo(QStringLiteral("memData"), QRectF(430, 110, 250, 14), QStringLiteral("[FormatDateTime('dd \"de\" mmmm \"de\" yyyy', [Cheques.\"Data\"])]"));
    banda.addMemo(QStringLiteral("memNumero"), QRectF(20, 10, 120, 14), QStringLiteral("[Cheques.\"Numero\"]"));
}

} // namespace

TChequeVisualizacao::TChequeVisualizacao(QWidget *dono, const QString &documento, int conta)
    : TVisualizacaoDeRelatorio(dono), Documento(documento), Conta(conta)
{
    setObjectName(QStringLiteral("ChequeVisualizacao"));
    // The dataset gets its rows from Planejar instead of a query, so its fields are declared here.
    // Each name is looked up again in Planejar and in the report model.
    Cheques.setLocal(true);
    Cheques.addField(QStringLiteral("Data"), db::FieldType::DateTime);
    Cheques.addField(QStringLiteral("Lcto"), db::FieldType::Integer);
    // ChequesAEmitir cuts the payee to the same 45 characters.
    Cheques.addField(QStringLiteral("Favorecido"), db::FieldType::String, 45);
    Cheques.addField(QStringLiteral("Valor"), db::FieldType::Float);
    Cheques.addField(QStringLiteral("Agrupamento"), db::FieldType::Integer);
    // NumerarCheques refuses a number longer than this same constant, so a planned number fits the
    // field.
    Cheques.addField(QStringLiteral("Numero"), db::FieldType::String, banking::DigitosDoCheque);
    // the cheques are the report's main dataset, under both names a model may use
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Cheques);
    Relatorio.addDataset(QStringLiteral("Cheques"), Cheques);
    ModeloPadrao(Relatorio);
}

// Proximo must be set before this runs, because the numbering starts from it. A cancelled or too
// long number raises an exception in NumerarCheques, before the dataset is touched and so before
// any row is offered to the report.
void TChequeVisualizacao::Planejar()
{
    Planejados = banking::ChequesAEmitir(Conta, Documento);
    banking::NumerarCheques(Planejados, Proximo, Conta, Documento);
    Cheques.close();
    Cheques.open();
    for (const banking::TChequeAEmitir &c : Planejados) {
        Cheques.append();
        // The plan holds a plain date and the field a date with time, so midnight is added.
        Cheques.fieldByName(QStringLiteral("Data")).setValue(QDateTime(c.Data, QTime(0, 0)));
        Cheques.fieldByName(QStringLiteral("Lcto")).setValue(c.Lcto);
        Cheques.fieldByName(QStringLiteral("Favorecido")).setValue(c.Favorecido);
        Cheques.fieldByName(QStringLiteral("Valor")).setValue(c.Valor);
        Cheques.fieldByName(QStringLiteral("Agrupamento")).setValue(c.Agrupamento);
        Cheques.fieldByName(QStringLiteral("Numero")).setValue(c.Numero);
        Cheques.post();
    }
    // Appending leaves the cursor on the last cheque, so it goes back to the first one.
    Cheques.first();
}

// The controls are created first, because the initialisation and the restoring of settings further
// down work on them. The window's own remembered values are loaded last and so prevail over the
// initial ones set here.
TChequeEmissao::TChequeEmissao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ChequeEmissao"));
    setWindowTitle(QString::fromUtf8("Emissão de cheques"));
    auto *grade = new QGridLayout;
    // A length of 0 leaves Qt's default limit in place, which suits the read-only boxes that show
    // a name looked up from a code.
    const auto caixa = [this](const char *nome, int tamanho, bool leitura) {
        auto *e = new QLineEdit(pgnOpcoes);
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho)
            e->setMaxLength(tamanho);
        e->setReadOnly(leitura);
        return e;
    };
    edtCodconta = caixa("edtCodconta", 3, false);
    edtNomebanco = caixa("cbxCodconta", 0, true);
    edtCoddoc = caixa("edtCoddoc", 3, false);
    edtDescdoc = caixa("cbxCoddoc", 0, true);
    edtPrimeiro = new QSpinBox(pgnOpcoes);
    edtPrimeiro->setObjectName(QStringLiteral("edtPrimeiro"));
    // the number is kept in seven characters
    edtPrimeiro->setRange(1, 9999999);
    edtPrimeiro->setValue(1);
    cbxConfirmar = new QCheckBox(QString::fromUtf8("Confirmar emissão"), pgnOpcoes);
    cbxConfirmar->setObjectName(QStringLiteral("cbxConfirmar"));
    cbxConfirmar->setChecked(true);
    const auto rotulo = [this](const QString &texto, QWidget *amigo) {
        auto *l = new QLabel(texto, pgnOpcoes);
        l->setBuddy(amigo);
        return l;
    };
    grade->addWidget(rotulo(QStringLiteral("Conta"), edtCodconta), 0, 0);
    grade->addWidget(edtCodconta, 0, 1);
    grade->addWidget(edtNomebanco, 0, 2);
    grade->addWidget(rotulo(QStringLiteral("Documento"), edtCoddoc), 1, 0);
    grade->addWidget(edtCoddoc, 1, 1);
    grade->addWidget(edtDescdoc, 1, 2);
    grade->addWidget(rotulo(QString::fromUtf8("Número do primeiro cheque:"), edtPrimeiro), 2, 0);
    grade->addWidget(edtPrimeiro, 2, 1);
    grade->addWidget(cbxConfirmar, 3, 1, 1, 2);
    auto *pagina = new QWidget(pgnOpcoes);
    pagina->setLayout(grade);
    pagina->setObjectName(QStringLiteral("pnlCheque"));
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(pagina);
    else
        pagina->move(8, 8);
    // Only the tabs are hidden; the pages stay in the tab control and their pointers remain
    // usable.
    for (QWidget *p : {pgnElementos, pgnExportacao})
        pgcInfo->setTabVisible(pgcInfo->indexOf(p), false);
    // textEdited fires for typing but not for setText, so code that fills this box must emit the
    // signal itself to refresh the bank's name.
    connect(edtCodconta, &QLineEdit::textEdited, this, [this] {
        edtNomebanco->setText(banking::NomeDoBancoDaConta(edtCodconta->text()));
        AtualizarControles();
    });
    connect(edtCoddoc, &QLineEdit::textEdited, this, [this] {
        // Replacing the text moves the cursor to the end, so its position is saved and put back;
        // otherwise typing in the middle of the code would jump. The setText does not emit
        // textEdited, so this handler does not call itself.
        const int cursor = edtCoddoc->cursorPosition();
        edtCoddoc->setText(edtCoddoc->text().toUpper());
        edtCoddoc->setCursorPosition(cursor);
        edtDescdoc->setText(banking::DescricaoDoDocumentoDeCheque(Documento()));
        AtualizarControles();
    });
    // The condition 1 = 0 yields no rows, only the columns. Their names match fields of the
    // preview's dataset, which takes the place of this one when the report runs.
    Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QStringLiteral("select NUMLAN as Lcto, DATALAN as Data, VALOR as Valor, FAVORECIDO as Favorecido, NUMCHQ as Agrupamento "
                                 "from DIARIO where 1 = 0"));
    Campos.open();
    Inicializar();
    RestaurarMemorias();
    settings::RegistryStorage memoria(QStringLiteral("Software\\QVR\\Geral"));
    // A stored value below 1 is raised to 1, the lowest number the box accepts.
    edtPrimeiro->setValue(std::max(1, memoria.readInteger(QStringLiteral("ChequeEmissao\\edtPrimeiro"), 1)));
    edtCodconta->setText(memoria.readString(QStringLiteral("ChequeEmissao\\edtCodconta")));
    edtCoddoc->setText(memoria.readString(QStringLiteral("ChequeEmissao\\edtCoddoc")));
    cbxConfirmar->setChecked(memoria.readBoolean(QStringLiteral("ChequeEmissao\\cbxConfirmar"), true));
    // The boxes were filled with setText, which runs no handler, so the signals are emitted by
    // hand to show the bank's name and the document's description.
    emit edtCodconta->textEdited(edtCodconta->text());
    emit edtCoddoc->textEdited(edtCoddoc->text());
    AtualizarControles();
}

// The choices are saved when the window is destroyed, whether or not anything was printed. The
// boxes are child widgets and still exist here, since Qt deletes them later, in the base
// destructor.
TChequeEmissao::~TChequeEmissao()
{
    settings::RegistryStorage memoria(QStringLiteral("Software\\QVR\\Geral"));
    memoria.writeInteger(QStringLiteral("ChequeEmissao\\edtPrimeiro"), edtPrimeiro->value());
    memoria.writeString(QStringLiteral("ChequeEmissao\\edtCodconta"), edtCodconta->text());
    memoria.writeString(QStringLiteral("ChequeEmissao\\edtCoddoc"), edtCoddoc->text());
    memoria.writeBoolean(QStringLiteral("ChequeEmissao\\cbxConfirmar"), cbxConfirmar->isChecked());
    memoria.flush();
}

// Blank or non-numeric text gives 0, which AtualizarControles treats as no account.
int TChequeEmissao::Conta() const { return edtCodconta ? edtCodconta->text().trimmed().toInt() : 0; }

QString TChequeEmissao::Documento() const { return edtCoddoc ? edtCoddoc->text().trimmed().toUpper() : QString(); }

// Printing needs an account of at least 1 and a document code. Only the form of the codes is
// checked here, not whether they exist: account 999 with document "XX" enables the button even if
// neither is registered.
void TChequeEmissao::AtualizarControles()
{
    TRelatorioFrp::AtualizarControles();
    if (edtCodconta && btnImprimir)
        btnImprimir->setEnabled(Conta() >= 1 && !Documento().isEmpty());
}

// The account and document are fixed when the preview is created, while the first number is handed
// over again later, by PrepararTelaDeVisualizacao and AbrirDataSets.
TVisualizacaoDeRelatorio *TChequeEmissao::CriarTelaDeVisualizacao()
{
    return new TChequeVisualizacao(ui::mainWindow(), Documento(), Conta());
}

void TChequeEmissao::PrepararTelaDeVisualizacao()
{
    if (auto *tela = qobject_cast<TChequeVisualizacao *>(TelaDeVisualizacao))
        tela->Proximo = edtPrimeiro->value();
}

// The first number is copied before Planejar, which numbers from it. Nothing is planned when the
// screen is not a cheque preview.
void TChequeEmissao::AbrirDataSets()
{
    auto *tela = qobject_cast<TChequeVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    tela->Proximo = edtPrimeiro->value();
    tela->Planejar();
}

// Only the printed rows are closed. Planejados is left filled because AposImprimir still has to
// write it.
void TChequeEmissao::FecharDataSets()
{
    if (auto *tela = qobject_cast<TChequeVisualizacao *>(TelaDeVisualizacao))
        tela->Cheques.close();
}

void TChequeEmissao::AntesDeImprimir()
{
    // the numbers are written after the print, in a transaction of their own
    imprimindo_ = true;
}

void TChequeEmissao::AposImprimir(bool ok)
{
    // The mark is taken and cleared before any exit, so a later call without its own
    // AntesDeImprimir writes nothing.
    const bool imprimiu = imprimindo_;
    imprimindo_ = false;
    auto *tela = qobject_cast<TChequeVisualizacao *>(TelaDeVisualizacao);
    if (!ok || !imprimiu || !tela || tela->Planejados.empty())
        return;
    // The question is asked only while the box is ticked. With it unticked, the numbers are
    // written straight after a successful print.
    if (cbxConfirmar->isChecked() && Perguntar(QString::fromUtf8("Você confirma a emissão dos cheques ?"), pbSimNao) != rpSim)
        return;
    banking::GravarEmissaoDeCheques(tela->Planejados);
    // The next run starts after the last number used, counting cheques and not entries: from 100
    // with three cheques the box shows 103, even if one of them groups five entries. An exception
    // while writing skips this line and leaves the number as it was.
    edtPrimeiro->setValue(int(tela->Proximo + qint64(tela->Planejados.size())));
}

void AbrirChequeEmissao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TChequeEmissao(ui::mainWindow(), std::move(solicitante)));
}
