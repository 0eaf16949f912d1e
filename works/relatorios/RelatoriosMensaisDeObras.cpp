/*
 * Builds three monthly lists of works, namely expenses, billing, and both with the profit, from
 * one dialog class switched by a list type. The same SQL text serves twice: opened without rows in
 * the constructor, it gives the filter its columns, and in the preview it fetches the data.
 * CriarTelaDeVisualizacao lays out the page and hooks the footer's totals to the dataset's
 * opening. PassarParametros then turns the chosen date into the month's bounds, so it needs the
 * preview to exist and must run before the dataset opens.
 */
#include "works/relatorios/RelatoriosMensaisDeObras.h"

#include "Repositorio/forms/controles/CampoDeData.h"

#include "Repositorio/reports/OrdemEFiltro.h"
#include "platform/ui/MdiHost.h"
#include "works/editor/EdicaoObra.h"
#include "works/relatorios/ModelosDaObra_p.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>

using namespace obra_modelos;

namespace {

// What a document bills depends on its type: the item total for sales and service notes, the entry
// value for 'Comum'. Other types add 0 but still form a group, so a works with nothing else in the
// month appears in the billing list with 0.
const char *const kFaturamentoDoDocumento =
    "case when d.Tipo in ('Venda', 'Nota de serviço') then coalesce(d.Totitens, 0) when d.Tipo = 'Comum' then coalesce(d.Valorlcto, 0) else 0 end";

QString TituloDaLista(TListaMensalDeObras tipo)
{
    switch (tipo) {
    case TListaMensalDeObras::Despesas:
        return QStringLiteral("Despesas Acumuladas");
    case TListaMensalDeObras::Faturamento:
        return QStringLiteral("Faturamento Acumulado");
    case TListaMensalDeObras::Resultado:
        // Resultado leaves the switch to reach the final return, which also gives the function a
        // result for a value outside the enum.
        break;
    }
    return QStringLiteral("Resultado acumulado");
}

QString NomeDaLista(TListaMensalDeObras tipo)
{
    switch (tipo) {
    case TListaMensalDeObras::Despesas:
        return QStringLiteral("RelatorioDespesasAcumuladas");
    case TListaMensalDeObras::Faturamento:
        return QStringLiteral("RelatorioFaturamentoAcumulado");
    case TListaMensalDeObras::Resultado:
        break;
    }
    return QStringLiteral("RelatorioResultdoAcumulado");
}

// Carries the dataset and the two memos that are filled after the layout is built. The memos
// belong to the report's bands; these pointers merely reach them and stay null until
// CriarTelaDeVisualizacao sets them.
class TVisualizacaoMensal : public TVisualizacaoDeRelatorio {
public:
    TVisualizacaoMensal(QWidget *dono, const QString &nome) : TVisualizacaoDeRelatorio(dono) { setObjectName(nome); }
    // The bands and field expressions refer to the dataset by this name, so it must match the
    // "Movimento" used in the layout.
    db::Dataset Movimento{QStringLiteral("Movimento")};
    report::Memo *memMes = nullptr;
    report::Memo *memRodape = nullptr;
};

} // namespace

QString SqlDaListaMensalDeObras(TListaMensalDeObras tipo)
{
    // The lower bound is exclusive and the upper one inclusive, which PassarParametros relies on.
    // Expenses and billing are summed per works in separate subqueries, so joining them later
    // cannot multiply one by the rows of the other.
    const QString despesas = QString::fromUtf8("select b.Obra, sum(coalesce(c.Qtde, 0) * coalesce(c.Valor, 0)) as Despesas from Boletim b "
                                               "join Consumo c on c.Boletim = b.[Número] where b.Inicio > :Inicio and b.Inicio <= :Fim group by b.Obra");
    const QString faturamento = QString::fromUtf8("select d.Obra, sum(%1) as Faturamento from vDocrecObra d "
                                                  "where d.DATAEMI > :Inicio and d.DATAEMI <= :Fim group by d.Obra")
                                    .arg(QString::fromUtf8(kFaturamentoDoDocumento));
    QString corpo;
    switch (tipo) {
    case TListaMensalDeObras::Despesas:
        // The inner join leaves out works without expenses in the month; the billing list does the
        // same for billing.
        corpo = QString::fromUtf8("select o.[Número], o.Nome, x.Despesas from Obra o join (%1) x on x.Obra = o.[Número] where o.Tipo = 'Obra'").arg(despesas);
        break;
    case TListaMensalDeObras::Faturamento:
        corpo = QString::fromUtf8("select o.[Número], o.Nome, f.Faturamento from Obra o join (%1) f on f.Obra = o.[Número] where o.Tipo = 'Obra'")
                    .arg(faturamento);
        break;
    case TListaMensalDeObras::Resultado:
        // Left joins keep a works that has just one of the two sides, and the last condition drops
        // those with neither. The coalesce keeps the subtraction from turning null: no billing and
        // expenses of 300 give a Lucro of -300.
        corpo = QString::fromUtf8("select o.[Número], o.Nome, coalesce(f.Faturamento, 0) as Faturamento, coalesce(x.Despesas, 0) as Despesas, "
                                  "coalesce(f.Faturamento, 0) - coalesce(x.Despesas, 0) as Lucro "
                                  "from Obra o left join (%1) f on f.Obra = o.[Número] left join (%2) x on x.Obra = o.[Número] "
                                  "where o.Tipo = 'Obra' and (f.Obra is not null or x.Obra is not null)")
                    .arg(faturamento, despesas);
        break;
    }
    // Wrapping the list as m lets a filter name the result's columns, sums included, as plain
    // columns. Left unreplaced, the marker is a SQL comment and the statement still runs.
    return QStringLiteral("select * from (") + corpo + QStringLiteral(") m /*where*/ order by [Número]");
}

TRelatorioMensalDeObras::TRelatorioMensalDeObras(TListaMensalDeObras tipo, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), tipo_(tipo)
{
    setObjectName(NomeDaLista(tipo));
    setWindowTitle(TituloDaLista(tipo));
    if (ModuloDados) {
        // the list's own columns offered to the filter; no rows
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // A condition that is never true yields the columns without rows.
        Campos.setSql(SqlDaListaMensalDeObras(tipo).replace(QStringLiteral("/*where*/"), QStringLiteral("where 1 = 0")));
        // The statement still has its date parameters, so they get a value; which one makes no
        // difference, as no row can come back.
        for (db::Param &p : Campos.params())
            p.setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.open();
        // FiltroComObra writes a line beginning with these same words, so the two texts must
        // change together.
        if (db::Field *f = Campos.findField(QString::fromUtf8("Número")))
            f->setDisplayLabel(QString::fromUtf8("Número da obra"));
        if (db::Field *f = Campos.findField(QStringLiteral("Nome")))
            f->setDisplayLabel(QStringLiteral("Nome da obra"));
    }
    // the whole date, typed as any date is: its month is what counts
    edtMes = new TCampoDeData(pgnOpcoes);
    edtMes->setObjectName(QStringLiteral("edtMes"));
    edtMes->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    auto *painel = new QWidget(pgnOpcoes);
    auto *l = new QGridLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    auto *rotulo = new QLabel(QString::fromUtf8("Mês:"), painel);
    rotulo->setBuddy(edtMes);
    l->addWidget(rotulo, 0, 0);
    l->addWidget(edtMes, 0, 1);
    l->setColumnStretch(2, 1);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(painel, 4, 0, 1, 2);
    // The lambdas capture the editor itself, and text that is not an ISO date leaves the current
    // date as it was.
    QDateEdit *e = edtMes;
    Memoria.addText(QStringLiteral("edtMes.Date"), [e] { return e->date().toString(Qt::ISODate); },
                    [e](const QString &v) {
                        const QDate d = QDate::fromString(v, Qt::ISODate);
                        if (d.isValid())
                            e->setDate(d);
                    });
    Inicializar();
    clbCampos->hide();
    lblOrdem->hide();
    RestaurarMemorias();
    // Done after the restore, so that the works open in the editor takes the place of a remembered
    // one. Zero means none is open.
    if (const int aberta = ObterObraEmEdicao(); aberta != 0)
        memFiltro->setPlainText(FiltroComObra(memFiltro->toPlainText(), aberta));
}

// Blank text, or text beginning with TextoSemFiltro, is replaced whole. Otherwise the other lines
// are kept: with obra 12, "Nome: X" followed by "Número da obra: 5" becomes "Nome: X" followed by
// "Número da obra: 12".
QString TRelatorioMensalDeObras::FiltroComObra(const QString &filtro, int obra)
{
    const QString linha = QString::fromUtf8("Número da obra: ") + QString::number(obra);
    if (filtro.trimmed().isEmpty() || filtro.startsWith(TextoSemFiltro))
        return linha;
    QStringList linhas = filtro.split(u'\n');
    for (QString &l : linhas)
        if (l.startsWith(QString::fromUtf8("Número da obra"))) {
            // Writes through the reference into the list, then returns, so a second such line
            // would stay as it is.
            l = linha;
            return linhas.join(u'\n');
        }
    linhas.prepend(linha);
    return linhas.join(u'\n');
}

// Brings the date to the first of its month, 17 March to 1 March. The month arithmetic in
// PassarParametros depends on this: a month added to 31 January would be cut to the end of
// February.
QDate TRelatorioMensalDeObras::Mes() const
{
    const QDate d = edtMes->date();
    return QDate(d.year(), d.month(), 1);
}

TVisualizacaoDeRelatorio *TRelatorioMensalDeObras::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoMensal(ui::mainWindow(), objectName() + QStringLiteral("Visualizacao"));
    if (ModuloDados)
        tela->Movimento.setConnection(&ModuloDados->Empresa);
    tela->Movimento.setLockType(db::LockType::ReadOnly);
    tela->Movimento.setSql(SqlDaListaMensalDeObras(tipo_));
    tela->Relatorio.addDataset(tela->Movimento.name(), tela->Movimento);
    tela->Consultas << &tela->Movimento;
    const char *titulo = tipo_ == TListaMensalDeObras::Despesas      ? "DESPESAS TOTAIS ACUMULADAS"
                         : tipo_ == TListaMensalDeObras::Faturamento ? "FATURAMENTO ACUMULADO"
                                                                     : "RESULTADO ACUMULADO";
    report::Page &pagina = modelos::PaginaComTitulo(tela->Relatorio, report::paper::A4, report::Orientation::Portrait, QString::fromUtf8(titulo), 540);
    if (report::Band *t = pagina.findBand(QStringLiteral("bndTitulo"))) {
        // The band is made 32 high to hold the month's line, which runs from 18 to 30.
        t->setBounds(QRectF(0, 20, 540, 32));
        tela->memMes = &t->addMemo(QStringLiteral("memMes"), QRectF(0, 18, 540, 12));
        tela->memMes->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    std::vector<modelos::TColuna> colunas{{"Numero", "Obra", Campo("Movimento", "Número"), 50, {}, true},
                                          {"Nome", "Nome", Campo("Movimento", "Nome"), 230}};
    // Pairs of memo and field name, gathered along with the money columns and used for both the
    // totals and the charts. Resultado passes all three conditions below and gets three columns.
    std::vector<std::pair<const char *, const char *>> somas;
    if (tipo_ != TListaMensalDeObras::Despesas) {
        colunas.push_back({"Faturamento", "Faturamento", Campo("Movimento", "Faturamento"), 80, Numero("#,##0.00"), true});
        somas.emplace_back("Faturamento", "Faturamento");
    }
    if (tipo_ != TListaMensalDeObras::Faturamento) {
        colunas.push_back({"Despesas", "Despesas", Campo("Movimento", "Despesas"), 80, Numero("#,##0.00"), true});
        somas.emplace_back("Despesas", "Despesas");
    }
    if (tipo_ == TListaMensalDeObras::Resultado) {
        colunas.push_back({"Lucro", "Lucro", Campo("Movimento", "Lucro"), 80, Numero("#,##0.00"), true});
        somas.emplace_back("Lucro", "Lucro");
    }
    const report::Band &dados = modelos::Colunas(pagina, QStringLiteral("Movimento"), colunas, 60);
    report::Band &soma = Totais(pagina, dados, "Movimento", 100, somas);
    // Room for the footer memo, which lies from 14 to 26 under the sums; the charts start below it
    // at 30.
    soma.setBounds(QRectF(soma.bounds().x(), soma.bounds().y(), soma.bounds().width(), 28));
    tela->memRodape = &soma.addMemo(QStringLiteral("memRodape"), QRectF(0, 14, 540, 12));
    if (tipo_ == TListaMensalDeObras::Despesas)
        tela->memRodape->setText(QString::fromUtf8("SUPERINTENDÊNCIA DE OBRAS"));
    // each works' figures as bars, by its name
    std::vector<std::pair<QString, QString>> graficos;
    for (const auto &[memo, campo] : somas)
        graficos.emplace_back(QString::fromUtf8(campo), QString::fromUtf8(campo));
    Graficos(soma, 30, 540, QStringLiteral("Movimento"), QStringLiteral("Nome"), graficos);
    TVisualizacaoMensal *t = tela;
    const TListaMensalDeObras tipo = tipo_;
    // The totals are known once the rows are in, so the footer is written on opening. The handler
    // captures the preview and a copy of the type, not the dialog. Expenses leave early: their
    // footer is fixed and their rows have no Faturamento column.
    tela->Movimento.afterOpen.chain([t, tipo](db::Dataset &m) {
        if (tipo == TListaMensalDeObras::Despesas)
            return;
        double faturamento = 0, lucro = 0;
        for (m.first(); !m.eof(); m.next()) {
            faturamento += m.fieldByName(QStringLiteral("Faturamento")).value().toDouble();
            if (tipo == TListaMensalDeObras::Resultado)
                lucro += m.fieldByName(QStringLiteral("Lucro")).value().toDouble();
        }
        // The loop ends past the last row, so the cursor goes back for whoever reads the dataset
        // next.
        m.first();
        const auto valor = [](double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); };
        QString texto;
        // Billing of 2000 with a profit of 500 gives " Lucro Total = R$ 500,00 (25,00 %)". With
        // Resultado and zero billing the text stays empty, which also clears the footer.
        if (tipo == TListaMensalDeObras::Faturamento)
            texto = QStringLiteral(" Faturamento Total = R$ ") + valor(faturamento);
        else if (faturamento != 0) // a month without billing has no share to show
            texto = QStringLiteral(" Lucro Total = R$ ") + valor(lucro) + QStringLiteral(" (") +
                    QString::number(lucro / faturamento * 100, 'f', 2).replace(u'.', u',') + QStringLiteral(" %)");
        t->memRodape->setText(texto);
    });
    return tela;
}

void TRelatorioMensalDeObras::PassarParametros()
{
    TRelatorioFrp::PassarParametros();
    // Null when there is no preview yet or it is of another class; then there is nothing to fill.
    auto *tela = dynamic_cast<TVisualizacaoMensal *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    const QDate mes = Mes();
    if (db::Param *p = tela->Movimento.params().find(QStringLiteral("Inicio")))
        p->setValue(QDateTime(mes.addDays(-1), QTime(23, 59, 59))); // after it: a date kept without its time counts
    // The month's last second: for 1 March 2024 the bounds are 29 February 23:59:59 and 31 March
    // 23:59:59. December rolls into the next year and back to the 31st.
    if (db::Param *p = tela->Movimento.params().find(QStringLiteral("Fim")))
        p->setValue(QDateTime(mes.addMonths(1).addDays(-1), QTime(23, 59, 59)));
    if (tela->memMes)
        tela->memMes->setText(MesPorExtenso(mes));
}

// Until the preview exists the base class answers; afterwards the main query is the preview's own
// dataset.
db::Dataset &TRelatorioMensalDeObras::ObterQueryPrincipal()
{
    if (auto *tela = dynamic_cast<TVisualizacaoMensal *>(ObterTelaDeVisualizacao()))
        return tela->Movimento;
    return TRelatorioFrp::ObterQueryPrincipal();
}

// The dialog is built inside the lambda, so its constructor, which opens a query, runs when
// MostrarRelatorioDeObra calls it.
void AbrirRelatorioDespesasAcumuladas()
{
    MostrarRelatorioDeObra([] { return new TRelatorioMensalDeObras(TListaMensalDeObras::Despesas, ui::mainWindow()); });
}

void AbrirRelatorioFaturamentoAcumulado()
{
    MostrarRelatorioDeObra([] { return new TRelatorioMensalDeObras(TListaMensalDeObras::Faturamento, ui::mainWindow()); });
}

void AbrirRelatorioResultadoAcumulado()
{
    MostrarRelatorioDeObra([] { return new TRelatorioMensalDeObras(TListaMensalDeObras::Resultado, ui::mainWindow()); });
}
