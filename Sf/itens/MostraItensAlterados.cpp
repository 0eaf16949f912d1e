/*
 * Lists the items of one budget whose price rose on a given day, in a modal window with a grid and
 * a printed report. MostrarItensAlterados creates the window, sets the firm's name and calls
 * Abrir, which binds the parameters, runs the query and fills the grid. The print button gives the
 * same open dataset to the report, so grid and paper share one result set and one cursor. Both
 * therefore go back to the first row before reading.
 */
#include "Sf/itens/MostraItensAlterados.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A readjustment is of a day, whatever time it was written with.
const char *const kItensAlterados =
    "select i.Numorc, i.Item, i.Ambiente, ref.codref, ref.Ident, cor.\"Descrição\" as Acabamento, i.ValorBruto as PrecoNovo, i.PrecoAntigo\n"
    "from \"Orçamentoit\" i inner join ref on ref.numref = i.numref left outer join cor on cor.\"Código\" = i.Cor\n"
    "where i.ValorBruto > i.PrecoAntigo and i.Numorc = :NUMORC and DateDiff(Day, i.DataReajuste, :Data) = 0\n"
    "order by i.Ordem";

} // namespace

// Lays out the report in code: a page header, a group header for Ambiente that also carries the
// column titles, and one detail line per item.
TMostraItensAlteradosVisualizacao::TMostraItensAlteradosVisualizacao(db::Dataset &itens, const QString &firma, QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("MostraItensAlteradosVisualizacao"));
    // The name registered here is the prefix the memo expressions, the group condition and the
    // detail band use, so they must change together.
    Relatorio.addDataset(QStringLiteral("ItensAlterados"), itens);
    Relatorio.clearPages();
    report::Page &pagina = Relatorio.addPage();
    report::Band &cabecalho = pagina.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, 700, 34));
    cabecalho.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, 700, 14),
                      QStringLiteral("Itens com preço reajustado no orçamento [ItensAlterados.\"NUMORC\"]"));
    // a variable, so a bracket in the name is text, not an expression
    Relatorio.variables().setValue(QStringLiteral("Firma"), firma, QStringLiteral(" Controle"));
    cabecalho.addMemo(QStringLiteral("memFirma"), QRectF(0, 18, 400, 12), QStringLiteral("[Firma]"));
    cabecalho.addMemo(QStringLiteral("memData"), QRectF(400, 18, 100, 12), QStringLiteral("[Date]"));
    cabecalho.addMemo(QStringLiteral("memHora"), QRectF(500, 18, 100, 12), QStringLiteral("[Time]"));
    cabecalho.addMemo(QStringLiteral("memPagina"), QRectF(600, 18, 100, 12), QStringLiteral("Pag. [Page#]"));
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndAmbiente"), QRectF(0, 40, 700, 30));
    grupo.setCondition(QStringLiteral("[ItensAlterados.\"Ambiente\"]"));
    grupo.addMemo(QStringLiteral("memAmbiente"), QRectF(0, 0, 700, 12), QStringLiteral("[ItensAlterados.\"Ambiente\"]"));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndItens"), QRectF(0, 80, 700, 13));
    dados.setDataset(QStringLiteral("ItensAlterados"));
    // One table places both the title and the value of a column, which keeps them aligned. Columns
    // are 5 apart and must fit the band's 700: Codigo runs from 45 to 135, Descricao starts at
    // 140, and PrecoNovo ends at 695.
    const struct {
        const char *nome, *titulo, *expressao;
        double x, largura;
    } colunas[] = {
        {"Item", "Item", "[ItensAlterados.\"Item\"]", 0, 40},
        {"Codigo", "Código", "[ItensAlterados.\"codref\"]", 45, 90},
        {"Descricao", "Descrição", "[ItensAlterados.\"Ident\"]", 140, 270},
        {"Acabamento", "Acabamento", "[ItensAlterados.\"Acabamento\"]", 415, 120},
        {"PrecoAntigo", "Preço Antigo", "[FormatFloat('#,##0.00', [ItensAlterados.\"PrecoAntigo\"])]", 540, 75},
        {"PrecoNovo", "Preço Novo", "[FormatFloat('#,##0.00', [ItensAlterados.\"PrecoNovo\"])]", 620, 75},
    };
    for (const auto &c : colunas) {
        // The prefixes give title and value different names, such as CabItem and DetItem.
        grupo.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 15, c.largura, 12), QString::fromUtf8(c.titulo));
        dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.expressao));
    }
}

TMostraItensAlterados::TMostraItensAlterados() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("MostraItensAlterados"));
    setWindowTitle(QStringLiteral("Itens Alterados"));
    // MostrarItensAlterados keeps this window on the stack, so Qt must not delete it on closing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(this);
    grdItens = new QTableWidget(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setColumnCount(7);
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Ambiente"), QString::fromUtf8("Código"),
                                         QString::fromUtf8("Identificação"), QStringLiteral("Acabamento"), QString::fromUtf8("Preço Antigo"),
                                         QString::fromUtf8("Preço Novo")});
    grdItens->verticalHeader()->hide();
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grdItens);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnImprimir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMostraItensAlterados::btnImprimirClick"), [this] { btnImprimirClick(); }));
    resize(760, 360);
    // Connection and statement are set once; Abrir only binds new values. The statement's strict
    // comparison leaves out items whose old price is equal, higher or null.
    if (ModuloDados) {
        ItensAlterados.setConnection(&ModuloDados->Empresa);
        ItensAlterados.setLockType(db::LockType::ReadOnly);
        ItensAlterados.setSql(QString::fromUtf8(kItensAlterados));
    }
}

void TMostraItensAlterados::Abrir(int numorc, const QDate &data)
{
    ItensAlterados.close();
    ItensAlterados.paramByName(QStringLiteral("NUMORC")).setValue(numorc);
    // Bound as midnight, which suffices because DateDiff counts day boundaries: a readjustment at
    // 15:40 on the same day gives 0 and is listed, one at 23:50 the day before gives 1 and is not.
    ItensAlterados.paramByName(QStringLiteral("Data")).setValue(QDateTime(data, QTime(0, 0)));
    ItensAlterados.open();
    // Prices follow the Brazilian format whatever the system's locale: 1234.5 shows as 1.234,50.
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    grdItens->setRowCount(0);
    for (ItensAlterados.first(); !ItensAlterados.eof(); ItensAlterados.next()) {
        const int l = grdItens->rowCount();
        grdItens->insertRow(l);
        auto texto = [&](const char *c) { return ItensAlterados.fieldByName(QString::fromUtf8(c)).asString().trimmed(); };
        auto preco = [&](const char *c) { return local.toString(ItensAlterados.fieldByName(QString::fromUtf8(c)).asFloat(), 'f', 2); };
        // The order must match the header labels set in the constructor; the old price comes
        // before the new one here, the reverse of the query.
        const QStringList textos{texto("Item"), texto("Ambiente"), texto("codref"), texto("Ident"),
                                 texto("Acabamento"), preco("PrecoAntigo"), preco("PrecoNovo")};
        for (int c = 0; c < textos.size(); ++c)
            grdItens->setItem(l, c, new QTableWidgetItem(textos[c]));
    }
    ItensAlterados.first();
}

// Returns the preview, or null when its preparation fails. The preview's parent is the main
// window, not this dialog.
TMostraItensAlteradosVisualizacao *TMostraItensAlterados::btnImprimirClick()
{
    auto *tela = new TMostraItensAlteradosVisualizacao(ItensAlterados, Firma, ui::mainWindow());
    tela->setAttribute(Qt::WA_DeleteOnClose);
    ItensAlterados.first();
    if (!tela->Preparar()) {
        // A preview that was never shown gets no close event to trigger WA_DeleteOnClose, so it is
        // released here.
        tela->deleteLater();
        return nullptr;
    }
    tela->MostrarPreparado();
    return tela;
}

void TMostraItensAlterados::keyPressEvent(QKeyEvent *e)
{
    // Enter moves on, as Tab
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        // Consumed here because QDialog would answer Enter by clicking its default button; other
        // keys keep the dialog's handling, such as Escape to close.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void MostrarItensAlterados(int numorc)
{
    TMostraItensAlterados janela;
    // Set before the window runs, since the print button reads it when clicked.
    janela.Firma = ModuloDados ? ModuloDados->ObterNomeBanco(false) : QString();
    // The day is the database server's; the local clock serves only when there is no data module.
    janela.Abrir(numorc, ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    ui::runModal(&janela);
}
