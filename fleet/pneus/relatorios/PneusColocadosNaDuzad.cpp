/*
 * Prints two lists of tyres on a portrait A4 page, the new ones with history in a period and the
 * retreaded ones whose last retreading lies in it, and supplies the options form that runs them.
 * PassarParametros turns the form's two dates into the bounds of both queries, and
 * PrepararTelaDeVisualizacao turns its two boxes into report variables. While the report prints, a
 * hook in the preview reads those variables and drops the bands of an unticked section. Both
 * queries get the period whatever is ticked, so the boxes decide what is printed, not what the
 * queries ask for.
 */
#include "fleet/pneus/relatorios/PneusColocadosNaDuzad.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Variables.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pneus_colocados_na_duzad {
namespace {

// One line per history row in the period of a tyre whose state is "Novo".
const char *const kNovos =
    "select p.[Código] as [Código], p.[Veículo] as Equipamento, h.[Posição] as [Posição], r.[Dimensão] as [Dimensão],"
    " coalesce(p.Marca, r.MARCA) as Marca, h.Desenho as Desenho, d.DATENT as DATENT, d.DATAEMI as DATAEMI, it.VALOR as Valor,"
    " fo.SIGLAFOR as SiglaFor, p.LocalDeEstoque as Local, l.FILIAL as Filial, h.[Data] as [Data]"
    " from PNEU p inner join PneuHis h on h.ID_Pneu = p.ID_Pneu left join REF r on r.NUMREF = p.NUMREF"
    " left join DOCPAGIT it on it.ID_ITEM = h.ID_DOCPAGIT left join DOCPAG d on d.NUMINT = it.NUMINT"
    " left join FORNEC fo on fo.FORNECEDOR = d.FORNECEDOR left join LOCAL l on l.LOCAL = p.LocalDeEstoque"
    " where p.Estado = 'Novo' and h.[Data] >= :DataInicial and h.[Data] < :DataFinal"
    " order by p.[Código], h.[Data], h.ID_PneuHis";

// One line per retreaded tyre whose last retreading row lies in the period.
const char *const kRecapados =
    "select p.[Código] as [Código], h.[Veículo] as Equipamento, h.[Posição] as [Posição], r.[Dimensão] as [Dimensão],"
    " coalesce(p.Marca, r.MARCA) as Marca, h.Desenho as Desenho, substring(p.Estado, 1, 2) as R, d.DATENT as DATENT, d.VALORLCTO as Valor,"
    " c.NOMECAD as Recapador, h.[Data] as [Data], h.[Operação] as [Operação]"
    " from PNEU p inner join PneuHis h on h.ID_PneuHis = dbo.ObterUltRecapPneuHis(p.ID_Pneu) left join REF r on r.NUMREF = p.NUMREF"
    " left join DOCPAGIT it on it.ID_ITEM = h.ID_DOCPAGIT left join DOCPAG d on d.NUMINT = it.NUMINT"
    " left join CADASTRO c on c.NUMCAD = d.FORNECEDOR"
    " where p.Estado <> 'Novo' and h.[Data] >= :DataInicial and h.[Data] < :DataFinal"
    " order by p.[Código]";

// Gives the expression a memo prints for one column: Campo("frpCampos", "Marca") yields
// [frpCampos."Marca"]. The column is read as UTF-8 because names such as Código carry accents; the
// data set's name is read as Latin-1 and so has to stay plain ASCII.
QString Campo(const char *d, const char *c) { return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(d), QString::fromUtf8(c)); }

}
}

TRelatorioPneusColocadosNaDuzadVisualizacao::TRelatorioPneusColocadosNaDuzadVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    using pneus_colocados_na_duzad::Campo;
    setObjectName(QStringLiteral("RelatorioPneusColocadosNaDuzadVisualizacao"));
    // Both texts use the same two parameters, DataInicial and DataFinal, which lets
    // PassarParametros fill them in one loop. A tyre with a null Estado appears in neither list,
    // since null satisfies neither = 'Novo' nor <> 'Novo'.
    intervencoes::PrepararConsulta(qryPneusNovos, QString::fromUtf8(pneus_colocados_na_duzad::kNovos));
    intervencoes::PrepararConsulta(qryPneusRecapados, QString::fromUtf8(pneus_colocados_na_duzad::kRecapados));
    // The name frpCampos is freed before it is bound again, so that it stands for the new tyres
    // here. The bands and expressions below find their query by these names, which must match to
    // the letter.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), qryPneusNovos);
    Relatorio.addDataset(QStringLiteral("Recapados"), qryPneusRecapados);
    Consultas << &qryPneusNovos << &qryPneusRecapados;
    const double largura = 540;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8("Relatório de Pneus Colocados na Duzad"), largura);
    modelos::OpcoesNoTitulo(pagina, largura, 46, 26);
    struct TCol {
        const char *nome, *titulo, *campo;
        double largura;
    };
    // Lays out a header memo and a detail memo at the same x for each column, so every caption
    // stands over its value. x advances by the width plus a gap of 2: Código starts at 0,
    // Equipamento at 52, Posição at 114, Dimensão at 156, Marca at 228 and Desenho at 310.
    const auto colunas = [](report::Band &cab, report::Band &dados, const char *conjunto, std::initializer_list<TCol> cols) {
        double x = 0;
        for (const TCol &c : cols) {
            // Captions start at y 14, below the section title, which takes 0 to 12; they end at 26
            // inside a header band 28 high.
            report::Memo &t = cab.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(x, 14, c.largura, 12), QString::fromUtf8(c.titulo));
            QFont f = t.font();
            f.setBold(true);
            t.setFont(f);
            dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(x, 0, c.largura, 12), Campo(conjunto, c.campo));
            x += c.largura + 2;
        }
    };
    // each section prints only while its variable is true
    Relatorio.hooks().beforeBand = [this](report::Run &, report::Band &banda, bool &imprimir) {
        // Works on the band's name while the report prints, so it sees the variables as they are
        // at that moment, not as they were when the preview was built.
        const QString nome = banda.name();
        // The header and the data band of a section share one variable, so a caption row cannot
        // remain over a list that is switched off. Other bands, such as the title, get a null
        // pointer and are left alone.
        const char *variavel = nome == u"bndCabNovos" || nome == u"bndNovos"               ? "MostrarNovos"
                               : nome == u"bndCabRecapados" || nome == u"bndRecapados" ? "MostrarRecapados"
                                                                                       : nullptr;
        if (!variavel)
            return;
        // Only a plain value that reads as false drops the band. If the variable is missing or is
        // an expression, imprimir keeps the value it came with, so a section does not vanish
        // merely because nobody set its variable.
        if (const report::Variable *v = Relatorio.variables().find(QLatin1String(variavel)); v && !v->isExpression && !v->value.toBool())
            imprimir = false;
    };
    report::Band &cabNovos = pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabNovos"), QRectF(0, 70, largura, 28));
    cabNovos.addMemo(QStringLiteral("memTituloNovos"), QRectF(0, 0, largura, 12), QStringLiteral("Pneus Novos"));
    report::Band &novos = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndNovos"), QRectF(0, 100, largura, 12));
    novos.setDataset(QStringLiteral("frpCampos"));
    colunas(cabNovos, novos, "frpCampos",
            {{"Codigo", "Código", "Código", 50}, {"Equipamento", "Equipamento", "Equipamento", 60}, {"Posicao", "Posição", "Posição", 40},
             {"Dimensao", "Dimensão", "Dimensão", 70}, {"Marca", "Marca", "Marca", 80}, {"Desenho", "Desenho", "Desenho", 80}});
    // a section of its own, not a detail of each new tyre
    report::Band &cabRecapados = pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabRecapados"), QRectF(0, 130, largura, 28));
    cabRecapados.addMemo(QStringLiteral("memTituloRecapados"), QRectF(0, 0, largura, 12), QStringLiteral("Pneus Recapados"));
    report::Band &recapados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndRecapados"), QRectF(0, 160, largura, 12));
    recapados.setDataset(QStringLiteral("Recapados"));
    // The memo names end in R here, as in CabCodigoR, to stay distinct from those of the first
    // list. The extra column R holds the first two characters of Estado; it starts at 392 and ends
    // at 422, within the width of 540.
    colunas(cabRecapados, recapados, "Recapados",
            {{"CodigoR", "Código", "Código", 50}, {"EquipamentoR", "Equipamento", "Equipamento", 60}, {"PosicaoR", "Posição", "Posição", 40},
             {"DimensaoR", "Dimensão", "Dimensão", 70}, {"MarcaR", "Marca", "Marca", 80}, {"DesenhoR", "Desenho", "Desenho", 80}, {"R", "R", "R", 30}});
}

// Builds the options, gives them defaults, and calls RestaurarMemorias last, so that the defaults
// set here do not overwrite what it puts back.
TRelatorioPneusColocadosNaDuzad::TRelatorioPneusColocadosNaDuzad(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioPneusColocadosNaDuzad"));
    setWindowTitle(QString::fromUtf8("Relatório de Pneus Colocados na Duzad"));
    auto *painel = new QWidget(pgnOpcoes);
    auto *caixa = new QGridLayout(painel);
    auto *periodo = new QGroupBox(QString::fromUtf8(" Período "), painel);
    auto *p = new QHBoxLayout(periodo);
    edtDataInicial = modelos::CampoDeData(periodo, QStringLiteral("edtDataInicial"));
    edtDataFinal = modelos::CampoDeData(periodo, QStringLiteral("edtDataFinal"));
    p->addWidget(new QLabel(QStringLiteral("De"), periodo));
    p->addWidget(edtDataInicial);
    p->addWidget(new QLabel(QString::fromUtf8("Até"), periodo));
    p->addWidget(edtDataFinal);
    caixa->addWidget(periodo, 0, 0, 1, 2);
    auto *mostrar = new QGroupBox(QStringLiteral("Mostrar"), painel);
    auto *m = new QHBoxLayout(mostrar);
    cbxNovos = new QCheckBox(QStringLiteral("Novos"), mostrar);
    cbxNovos->setObjectName(QStringLiteral("cbxNovos"));
    cbxRecapados = new QCheckBox(QStringLiteral("Recapados"), mostrar);
    cbxRecapados->setObjectName(QStringLiteral("cbxRecapados"));
    cbxNovos->setChecked(true);
    cbxRecapados->setChecked(true);
    m->addWidget(cbxNovos);
    m->addWidget(cbxRecapados);
    caixa->addWidget(mostrar, 1, 0, 1, 2);
    // The panel takes row 4 across two columns of the options page. If the page has some other
    // layout, the panel stays a child of it but is not placed by any layout.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(painel, 4, 0, 1, 2);
    // The server's date is preferred to the workstation's clock, which serves only when there is
    // no data module. The default period runs from the first of the month to today: opened on the
    // 17th, it covers the 1st to the 17th.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDataFinal->setDate(hoje);
    // Each box is kept as "S" or "N" under a name such as cbxNovos.Checked. Any text but "S", an
    // empty one included, unticks the box. The lambdas copy the pointer c, since the loop variable
    // is gone by the time they run.
    for (QCheckBox *c : {cbxNovos, cbxRecapados})
        Memoria.addText(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); },
                        [c](const QString &s) { c->setChecked(s == u"S"); });
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        // Opens the query for its columns without fetching rows. The false condition must come
        // before the sort, hence the replacement of " order by"; this relies on the text holding
        // it once, in lower case, after a where clause at the outer level.
        Campos.setSql(QString::fromUtf8(pneus_colocados_na_duzad::kNovos).replace(QStringLiteral(" order by"), QStringLiteral(" and 1=0 order by")));
        // Both parameters need a value before the query opens, but which date it is does not
        // matter, as 1=0 rejects every row.
        Campos.paramByName(QStringLiteral("DataInicial")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.paramByName(QStringLiteral("DataFinal")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.open();
    }
    Inicializar();
    // no free filter, no order
    for (QWidget *w : {static_cast<QWidget *>(clbCampos), static_cast<QWidget *>(lblOrdem), static_cast<QWidget *>(memFiltro),
                       static_cast<QWidget *>(btnFiltro), static_cast<QWidget *>(cbxIgnorarFiltro)})
        if (w)
            w->hide();
    // This label is looked up by its object name; findChild gives null if the page has none, and
    // then there is nothing to hide.
    if (QWidget *l = pgnOpcoes->findChild<QLabel *>(QStringLiteral("lblFiltro")))
        l->hide();
    RestaurarMemorias();
}

// Gives two lines, the period and the ticked lists. With both boxes ticked the second reads
// "Mostrar: Novos, Recapados"; with only the second, "Mostrar: Recapados"; with neither, just
// "Mostrar:".
QString TRelatorioPneusColocadosNaDuzad::DescricaoDasOpcoes()
{
    QString mostrar = QStringLiteral("Mostrar:");
    if (cbxNovos->isChecked())
        mostrar += QStringLiteral(" Novos");
    if (cbxRecapados->isChecked())
        mostrar += cbxNovos->isChecked() ? QStringLiteral(", Recapados") : QStringLiteral(" Recapados");
    // The final date appears as the user chose it, although the queries receive the day after it
    // as their upper bound.
    return QString::fromUtf8("Período: ") + edtDataInicial->date().toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" até ")
           + edtDataFinal->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\r\n") + mostrar;
}

TVisualizacaoDeRelatorio *TRelatorioPneusColocadosNaDuzad::CriarTelaDeVisualizacao()
{
    return new TRelatorioPneusColocadosNaDuzadVisualizacao(ui::mainWindow());
}

void TRelatorioPneusColocadosNaDuzad::PassarParametros()
{
    auto *tela = qobject_cast<TRelatorioPneusColocadosNaDuzadVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // the last day whole
    for (db::Dataset *q : {&tela->qryPneusNovos, &tela->qryPneusRecapados}) {
        // The queries are closed before their parameters change, so that the next opening selects
        // with the new period.
        q->close();
        q->paramByName(QStringLiteral("DataInicial")).setValue(QDateTime(edtDataInicial->date(), QTime(0, 0)));
        // The upper bound is exclusive: for the 1st to the 31st of March it is midnight of 1
        // April, so a row at 23:59 on the 31st still counts. Equal dates cover one whole day, and
        // a final date before the initial one selects nothing.
        q->paramByName(QStringLiteral("DataFinal")).setValue(QDateTime(edtDataFinal->date().addDays(1), QTime(0, 0)));
    }
}

// The two names must be the ones the band hook looks up. With a misspelt name the hook would find
// no variable and print the section even when it is unticked.
void TRelatorioPneusColocadosNaDuzad::PrepararTelaDeVisualizacao()
{
    auto *tela = qobject_cast<TRelatorioPneusColocadosNaDuzadVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // variables a stored model reads too; the sections' bands follow them as they print
    tela->Relatorio.variables().setValue(QStringLiteral("MostrarNovos"), cbxNovos->isChecked());
    tela->Relatorio.variables().setValue(QStringLiteral("MostrarRecapados"), cbxRecapados->isChecked());
}

void AbrirRelatorioPneusColocadosNaDuzad(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioPneusColocadosNaDuzad(ui::mainWindow(), std::move(solicitante)));
}
