/*
 * Searches the financial movement of one asset, shows it in a grid and writes the rows found to an
 * xlsx workbook. btnPesquisarClick checks what was typed, builds the query from kMovimento and
 * opens movimento_; the grid reads that dataset through fonte_, and btnExportarClick writes the
 * same open dataset. The export button is therefore enabled only after a search that found rows.
 * ColunasDoMovimentoDoBem gives grid and workbook the same columns, and MemoriaLocal keeps the
 * typed values from one opening to the next.
 */
#include "assets/exportacao/ExportaMovimentoBem.h"

#include "CM/pedidos/ExportaPedidos.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/settings/Storage.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCloseEvent>
#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace assets {

// Each name must be written exactly as the alias in kMovimento, since it is used to find the field
// as well as to title the column. The order here is that of the grid and of the workbook, whatever
// the order in the select. The list is built at the first call and shared afterwards.
const QList<TColunaDoMovimentoDoBem> &ColunasDoMovimentoDoBem()
{
    static const QList<TColunaDoMovimentoDoBem> colunas = {
        {"Bem", 8},          {"Descrição bem", 30},   {"Centro de custo", 12}, {"Descrição centro de custo", 30},
        {"Categoria", 12},   {"Descrição evento", 30}, {"Data emissão", 12},   {"Fornecedor", 10},
        {"Nome fornecedor", 30}, {"Nº Interno", 10},   {"Código do documento", 10}, {"Nº de documento", 12},
        {"Histórico", 40},   {"Valor", 14},
    };
    return colunas;
}

}

namespace exporta_movimento_bem {

// The optional bounds of the issue date go where their markers stand, their values bound.
const char *const kMovimento[] = {
    "select BENS.NUMBEM as Bem, BENS.DESRESBEM as [Descrição bem], LCBA9.CONTACC as [Centro de custo],",
    " LCBA9.A09_DESCST as [Descrição centro de custo], EVENTO.CONTAEV as Categoria, EVENTO.DESCEVENTO as [Descrição evento],",
    " DOCPAG.DATAEMI as [Data emissão], CADASTRO.NUMCAD as Fornecedor, CADASTRO.NOMECAD as [Nome fornecedor],",
    " DOCPAG.NUMINT as [Nº Interno], DOCPAG.CODDOC as [Código do documento], DOCPAG.NUMDOC as [Nº de documento],",
    " DOCPAG.HISTORICO as [Histórico],",
    // what was paid of each line, or its value while nothing was
    " round(sum(case when coalesce(DOCFINGCLS.VALORPAGO, 0) = 0 then DOCFINGCLS.VALOR else DOCFINGCLS.VALORPAGO end), 2) as Valor",
    "from DOCFINGCLS",
    " inner join DOCPAG on DOCPAG.NUMINT = DOCFINGCLS.NUMINT",
    " inner join LCBA9 on LCBA9.CONTACC = DOCFINGCLS.CONTACC",
    " inner join BENS on BENS.NUMBEM = LCBA9.BEM",
    " inner join EVENTO on EVENTO.CONTAEV = DOCFINGCLS.CONTAEV",
    " left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCPAG.FORNECEDOR",
    "where DOCFINGCLS.FLUXO = '-' and DOCFINGCLS.TABELA = 'DOCPAG' and LCBA9.BEM = :Bem",
    "/*DataIni*/",
    "/*DataFim*/",
    "group by BENS.NUMBEM, BENS.DESRESBEM, LCBA9.CONTACC, LCBA9.A09_DESCST, EVENTO.CONTAEV, EVENTO.DESCEVENTO, DOCPAG.DATAEMI,",
    " CADASTRO.NUMCAD, CADASTRO.NOMECAD, DOCPAG.NUMINT, DOCPAG.CODDOC, DOCPAG.NUMDOC, DOCPAG.HISTORICO",
    "order by DOCPAG.DATAEMI, DOCPAG.NUMINT, EVENTO.CONTAEV",
};

// A blank box gives a null date, which the search takes as no bound on that side. Text that is not
// a real date throws instead of counting as blank: "31/02/2024" is refused, so a mistyped bound
// cannot silently widen the search.
QDate DataDigitada(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return {};
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw EErro(QString::fromUtf8("'%1' não é uma data válida").arg(t));
    return d;
}

}

using namespace exporta_movimento_bem;

// fonte_ is made from movimento_.get(), so the class must declare movimento_ before fonte_:
// members are initialised in the order of their declaration, not in the order written here.
TExportaMovimentoBem::TExportaMovimentoBem(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), movimento_(std::make_unique<db::Dataset>(QStringLiteral("Movimento"))),
      fonte_(std::make_unique<db::DataSource>(movimento_.get()))
{
    setObjectName(QStringLiteral("ExportaMovimentoBem"));
    setWindowTitle(QString::fromUtf8("Exporta movimentação financeira do bem"));
    setMinimumSize(745, 308);
    movimento_->setConnection(&ModuloDados->Empresa);
    ModuloDados->LigarDataSet(*movimento_);
    movimento_->setLockType(db::LockType::ReadOnly);
    movimento_->setCommandTimeout(0);

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    // Puts a label and its box side by side in the top row, names the box and makes it the label's
    // buddy. The name matters beyond the form, as the stored values are kept under it.
    const auto campo = [&](const QString &rotulo, const char *nome, int largura, QLineEdit *e) {
        auto *l = new QLabel(rotulo, this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(largura);
        l->setBuddy(e);
        topo->addWidget(l);
        topo->addWidget(e);
        return e;
    };
    // Created before the call because campo returns a plain QLineEdit, while the link to the combo
    // below needs the TEdicao.
    edtBem = new TEdicao(this);
    campo(QStringLiteral("Bem"), "edtBem", 80, edtBem);
    cbxNumbem = new TDBEdicaoPesquisa(this);
    cbxNumbem->setObjectName(QStringLiteral("cbxNumbem"));
    cbxNumbem->LookupField = QStringLiteral("Numbem");
    cbxNumbem->Selected = {QString::fromUtf8("DESRESBEM\t50\tDescrição"), QString::fromUtf8("Numbem\t10\tNúmero"),
                           QStringLiteral("Numref\t10\tProduto")};
    cbxNumbem->CanBeBlank = true;
    cbxNumbem->setMinimumWidth(160);
    // The list of assets belongs to MDConsultas and is shared, not opened here; when that module
    // does not exist the combo is given no list.
    cbxNumbem->DefinirLookupTable(MDConsultas ? &MDConsultas->qryBens : nullptr);
    cbxNumbem->DefinirLinkEdit(edtBem);
    edtBem->DefinirLinkCombo(cbxNumbem);
    edtBem->Loaded();
    cbxNumbem->Loaded();
    // Starts with no asset selected; a remembered number comes only with the restore at the end of
    // the constructor.
    cbxNumbem->setCurrentIndex(-1);
    topo->addWidget(cbxNumbem, 1);
    topo->addWidget(new QLabel(QString::fromUtf8("Período de emissão"), this));
    edtDataIni = campo(QStringLiteral("de:"), "edtDataIni", 100, new QLineEdit(this));
    edtDataFim = campo(QString::fromUtf8("até:"), "edtDataFim", 100, new QLineEdit(this));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnPesquisar);
    layout->addLayout(topo);
    dbgMovimento = new TGradeEdicao(this);
    dbgMovimento->setObjectName(QStringLiteral("dbgMovimento"));
    // The columns come from the list below and not from the dataset's fields, so the grid has its
    // titles before any search.
    dbgMovimento->setUseDatasetFields(false);
    QStringList colunas;
    // %1 stands twice in the pattern, and the first arg fills both places, as field name and as
    // title: {"Valor", 14} gives "Valor", "14", "Valor" and "T" separated by tabs.
    for (const auto &c : assets::ColunasDoMovimentoDoBem())
        colunas << QStringLiteral("%1\t%2\t%1\tT").arg(QString::fromUtf8(c.Campo)).arg(c.Largura);
    dbgMovimento->setSelected(colunas);
    dbgMovimento->setDataSource(fonte_.get());
    layout->addWidget(dbgMovimento, 1);
    auto *baixo = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Arquivo a gerar:"), this);
    edtFileName = new QLineEdit(this);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    edtFileName->setToolTip(QStringLiteral("Arquivos do Excel|*.xlsx"));
    QAction *escolher = edtFileName->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QLineEdit::TrailingPosition);
    escolher->setObjectName(QStringLiteral("actFileName"));
    escolher->setText(QStringLiteral("..."));
    connect(escolher, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TExportaMovimentoBem::edtFileNameButtonClick"), [this] { edtFileNameButtonClick(); }));
    rotulo->setBuddy(edtFileName);
    btnExportar = new QPushButton(QStringLiteral("Exportar"), this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    // Nothing has been searched yet; btnPesquisarClick decides when there is something to export.
    btnExportar->setEnabled(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    baixo->addWidget(rotulo);
    baixo->addWidget(edtFileName, 1);
    baixo->addWidget(btnExportar);
    baixo->addWidget(btnCancelar);
    layout->addLayout(baixo);
    // The search and export handlers throw EErro on bad input, so they are connected through
    // Protegido, with the handler's name; the cancel button only closes the window and is
    // connected directly.
    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TExportaMovimentoBem::btnPesquisarClick"), [this] { btnPesquisarClick(); }));
    connect(btnExportar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TExportaMovimentoBem::btnExportarClick"), [this] { btnExportarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });

    // The dates, the file and the asset come back at the next opening.
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    MemoriaLocal.setFormName(objectName());
    // The cast gives the braced list a single element type, which the loop needs. Each value is
    // stored under the object's name, as in "edtDataIni.Text", so renaming a box loses what was
    // remembered for it. The lambdas copy the pointer e, which changes at each turn of the loop.
    for (QLineEdit *e : {static_cast<QLineEdit *>(edtBem), edtDataIni, edtDataFim, edtFileName})
        MemoriaLocal.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
    // Comes after the items are registered and the form name is set, because it fills only the
    // boxes it has been told of, under that name.
    MemoriaLocal.restore();
    InicializarCustomizacao();
}

TExportaMovimentoBem::~TExportaMovimentoBem() = default;

void TExportaMovimentoBem::closeEvent(QCloseEvent *evento)
{
    // The values are saved at closing, whether or not a search or an export was made.
    MemoriaLocal.save();
    TJanela::closeEvent(evento);
}

void TExportaMovimentoBem::btnPesquisarClick()
{
    const QString texto = edtBem->text().trimmed();
    if (texto.isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar o bem a pesquisar"));
    bool ok = false;
    const int bem = texto.toInt(&ok);
    // Refuses letters and also numbers that do not fit an int, for which toInt reports failure
    // too.
    if (!ok)
        throw EErro(QString::fromUtf8("'%1' não é um valor inteiro válido").arg(texto));
    // Both dates are read before the dataset is closed, so a mistyped one leaves the rows of the
    // previous search on the screen and still exportable.
    const QDate inicio = DataDigitada(edtDataIni), fim = DataDigitada(edtDataFim);
    movimento_->close();
    QStringList sql;
    // The query gives one row for each document, event and cost centre of the asset, with the
    // amounts of its lines summed: a line of 100 with nothing paid and another of 50 with 45 paid
    // give 145.
    for (const char *linha : kMovimento)
        sql << QString::fromUtf8(linha);
    // whole days, both bounds included
    sql.replaceInStrings(QStringLiteral("/*DataIni*/"),
                         inicio.isValid() ? QStringLiteral("and datediff(day, DOCPAG.DATAEMI, :DataIni) <= 0") : QString());
    // A marker without a date becomes empty text and sets no limit. datediff counts changes of day
    // and ignores the hour: with 31/01 as the end, a document issued on 31/01 at 15:00 gives 0 and
    // is kept, while one of 01/02 gives -1 and is left out.
    sql.replaceInStrings(QStringLiteral("/*DataFim*/"),
                         fim.isValid() ? QStringLiteral("and datediff(day, DOCPAG.DATAEMI, :DataFim) >= 0") : QString());
    // The text is set before the parameters are looked up, since they come from it. :DataIni and
    // :DataFim exist only when their markers were replaced, so each is set under the same test.
    movimento_->setSql(sql);
    movimento_->paramByName(QStringLiteral("Bem")).setValue(bem);
    if (inicio.isValid())
        movimento_->paramByName(QStringLiteral("DataIni")).setValue(QDateTime(inicio, QTime(0, 0)));
    if (fim.isValid())
        movimento_->paramByName(QStringLiteral("DataFim")).setValue(QDateTime(fim, QTime(0, 0)));
    // Disabled before the query runs: if the open throws, the button stays off, as there are no
    // rows to write. It comes back only when the result is not empty.
    btnExportar->setEnabled(false);
    TAmpulheta ampulheta;
    movimento_->open();
    btnExportar->setEnabled(!movimento_->isEmpty());
}

// Writes the rows already open in movimento_ and does not search again, so an asset or date
// changed after the last search has no effect on the workbook.
void TExportaMovimentoBem::btnExportarClick()
{
    // the program writes the workbook itself: no spreadsheet program needs to be installed
    const QString arquivo = edtFileName->text().trimmed();
    if (arquivo.isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar o arquivo a ser gerado."));
    QList<cm::TColunaExportacaoPedidos> colunas;
    // The name is passed twice, so the workbook's columns carry the same names and widths as the
    // grid's.
    for (const auto &c : assets::ColunasDoMovimentoDoBem())
        colunas.push_back({c.Campo, c.Campo, c.Largura});
    {
        // The inner block ends the hourglass before the message is shown, so the operator does not
        // answer it under a busy cursor. If the writing throws, the message of success is not
        // reached.
        TAmpulheta ampulheta;
        cm::GravarPlanilha(*movimento_, colunas, arquivo);
    }
    MensagemAdvertencia(QStringLiteral("Arquivo %1 gerado com sucesso.").arg(arquivo));
}

void TExportaMovimentoBem::edtFileNameButtonClick()
{
    // Opens on the file already typed, if there is one.
    QFileDialog dialogo(this, QString(), edtFileName->text().trimmed(), QStringLiteral("Arquivos do Excel (*.xlsx)"));
    dialogo.setObjectName(QStringLiteral("dlgFileName"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // A name chosen without an extension gets this one: "bens" comes back as "bens.xlsx".
    dialogo.setDefaultSuffix(QStringLiteral("xlsx"));
    // When the dialog is cancelled the box keeps the name it had.
    if (ui::runModal(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    edtFileName->setText(dialogo.selectedFiles().constFirst());
}

void AbrirExportaMovimentoBem(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TExportaMovimentoBem(ui::mainWindow(), std::move(solicitante)));
}
