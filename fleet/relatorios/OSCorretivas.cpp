/*
 * Counts corrective orders in two reports. The totals window counts order items: its
 * PassarParametros checks the options, inserts the conditions into kItensCorretivos and sets the
 * parameters. The statistics window counts orders by month: PrepararTelaDeVisualizacao rebuilds a
 * work table, reads it back as four figures a month and gives them to Preencher, which turns them
 * into columns. Building and reading must use the same connection, since the table's name is
 * obtained from it, and the window's destructor drops the table. Code fields, dates and check
 * boxes share the helpers in os_corretivas, which also register them in Memoria.
 */
#include "fleet/relatorios/OSCorretivas.h"

#include "Repositorio/core/Excecoes.h"
#include "database/procedures/ListagensDaFrota.h"
#include "fleet/relatorios/CamposDaListagem.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <map>

namespace os_corretivas {

// One row per item of a corrective order requested in the period; an item with both a
// compartment and a subassembly has no kind, so no kind condition ever takes it.
const char *const kItensCorretivos[] = {
    "select count(*) as Total,",
    " sum(case when dbo.VerificaSeOSEstaAberta(numos) = 'N' then 1 else 0 end) as Realizadas,",
    " sum(case when dbo.VerificaSeOSEstaAberta(numos) = 'S' then 1 else 0 end) as Pendentes",
    " from (select o.NUMOS as numos,",
    "  case when nullif(i.COMPARTIMENTO, '') is not null and i.SUBCONJUNTO is null then 'Compartimento'",
    "   when i.SUBCONJUNTO is not null and nullif(i.COMPARTIMENTO, '') is null then 'Subconjunto'",
    "   when i.SUBCONJUNTO is null and nullif(i.COMPARTIMENTO, '') is null then 'Normal' end as Tipo,",
    "  o.SUBTIPO as Subtipo, coalesce(i.ItemImpeditivo, 'N') as Impeditivo, l.LOCAL as Local, e.grupo as Grupo, l.FILIAL as Filial",
    "  from OSINTERNASM o inner join ITOSINTERNASM i on i.NUMOS = o.NUMOS",
    "  inner join EQUIPAMENTOS e on e.Prefixo = o.EQUIPAMENTO",
    // an order without place is counted under its equipment's
    "  left outer join LOCAL l on l.LOCAL = coalesce(nullif(o.[Local], ''), e.[Local])",
    "  where o.TIPOSV = 'C' and o.DATASOLIC >= :DataIni and o.DATASOLIC < :DataFim) t",
    " where 1=1 /*where*/",
};

// The per-order work row: its kind from its items, whether impeditive, its subtype. The items
// are read once, grouped by order; an order without items has no kind and is never counted.
const char *const kColunasDaOrdem =
    "select %1 as Aberta, m.Mes as Data,"
    " case when i.Compartimento = 1 then 'Compartimento' when i.Subconjunto = 1 then 'Subconjunto' when i.Normal = 1 then 'Normal' end as Tipo,"
    " o.SUBTIPO as Subtipo, case when i.Impeditivo = 1 then 'S' else 'N' end as Impeditivo"
    " from OSINTERNASM o inner join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO inner join LOCAL l on l.LOCAL = o.[Local]"
    " inner join (select NUMOS,"
    "  max(case when nullif(COMPARTIMENTO, '') is not null and SUBCONJUNTO is null then 1 else 0 end) as Compartimento,"
    "  max(case when SUBCONJUNTO is not null and nullif(COMPARTIMENTO, '') is null then 1 else 0 end) as Subconjunto,"
    "  max(case when SUBCONJUNTO is null and nullif(COMPARTIMENTO, '') is null then 1 else 0 end) as Normal,"
    "  max(case when ItemImpeditivo = 'S' then 1 else 0 end) as Impeditivo, max(DATAREAL) as UltimaDataReal"
    "  from ITOSINTERNASM group by NUMOS) i on i.NUMOS = o.NUMOS"
    // joined last, a day of the order always among them
    " left outer join (%2) m on m.Dia = %4"
    " where o.TIPOSV = 'C' and l.FILIAL = :Filial and %3";

// The month of each day of the period, worked out once a day rather than once an order (the
// outer distinct keeps the engine from folding it back into the order's row).
const char *const kMesesDosDias =
    "select distinct d.Dia, dbo.FPrimeiroDiaDoMês(d.Dia) as Mes from (select distinct %1 as Dia from %2 where %1 >= :DataIni and %1 < :DataFim) d";

// The end is exclusive and callers pass the day after the last one. For March, :DataFim is 1 April
// at 00:00, so a request on 31 March at 23:59 counts and one at midnight does not.
const char *const kSolicitadas = "o.DATASOLIC >= :DataIni and o.DATASOLIC < :DataFim";
// The latest DATAREAL among the order's items. It is null when no item has one, and the period
// comparison then leaves the order out of the closed ones.
const char *const kUltimaDataReal = "i.UltimaDataReal";
// The order's own row tells what VerificaSeOSEstaAberta would ask again for each order: an
// order is closed once it has an end or an exit.
const char *const kFechada = "(o.DATAFIM is not null or o.[Saída] is not null)";

// Builds the insert so that an order requested in the period gives an 'S' row in its request
// month, and a closed one gives an 'N' row as well. For an order requested on 10 March whose last
// item was done on 5 April, the 'S' row goes to March; the 'N' row goes to March for
// MensalPorAbertura and to April otherwise. Counting the letters by month then gives opened and
// closed.
QString InsercaoDaTabela(const QString &tabela, TTipoDeEstatistica tipo, const QString &condicao)
{
    const QString colunas = QString::fromUtf8(kColunasDaOrdem);
    const QString meses = QString::fromUtf8(kMesesDosDias);
    // The day list is completed here, with its own %1 and %2 already replaced, before it goes into
    // the %2 of kColunasDaOrdem.
    const QString pedidos = meses.arg(QStringLiteral("DATASOLIC"), QStringLiteral("OSINTERNASM"));
    // The four texts go in through a single arg call, which replaces them in one pass; chained
    // calls would also search the text already inserted for markers.
    const QString abertas = colunas.arg(QStringLiteral("'S'"), pedidos, QLatin1String(kSolicitadas), QStringLiteral("o.DATASOLIC"));
    QString fechadas;
    // By opening month, the closed orders are picked and dated by their request, so a later
    // closing still counts in the month of the request. In the other branch, both the period and
    // the month come from the last realisation, so an order requested before the period can appear
    // as closed without appearing as opened.
    if (tipo == TTipoDeEstatistica::MensalPorAbertura)
        fechadas = colunas.arg(QStringLiteral("'N'"), pedidos, QLatin1String(kSolicitadas) + QStringLiteral(" and ") + QString::fromUtf8(kFechada),
                               QStringLiteral("o.DATASOLIC"));
    else
        fechadas = colunas.arg(QStringLiteral("'N'"), meses.arg(QStringLiteral("DATAREAL"), QStringLiteral("ITOSINTERNASM")),
                               QString::fromUtf8(kFechada) + QStringLiteral(" and %1 >= :DataIni and %1 < :DataFim").arg(QLatin1String(kUltimaDataReal)),
                               QLatin1String(kUltimaDataReal));
    // It has to be union all: a plain union would merge equal rows, and two orders of the same
    // month, kind and subtype would count as one. The condition is applied outside because Tipo
    // and Impeditivo are computed in the inner selects.
    return QStringLiteral("insert into ") + tabela + QStringLiteral(" (Aberta, Data, Tipo, Subtipo, Impeditivo) select Aberta, Data, Tipo, Subtipo, Impeditivo from (")
           + abertas + QStringLiteral(" union all ") + fechadas + QStringLiteral(") t where ") + condicao;
}

// Keeps one list entry per line, so the caller can set the list as it is or join it into one text
// to replace the marker.
QStringList TextoDasLinhas(const char *const *linhas, std::size_t n)
{
    QStringList r;
    for (std::size_t i = 0; i < n; ++i)
        r << QString::fromUtf8(linhas[i]);
    return r;
}

QString DiaImpresso(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Defines a local dataset with one text field per name. The order of the names matters, because
// PreencherParametros fills the fields by position.
void PrepararParametros(db::Dataset &p, const QStringList &campos)
{
    p.setLocal(true);
    for (const QString &c : campos)
        p.addField(c, db::FieldType::String, 1000);
}

// Writes the single row the title memos read. Value i goes to field i, so the list must follow the
// order given to PrepararParametros and be no longer than it. The cursor is left on that row.
void PreencherParametros(db::Dataset &p, const QStringList &valores)
{
    p.close();
    p.open();
    p.append();
    for (int i = 0; i < valores.size(); ++i)
        p.field(i).setValue(valores[i]);
    p.post();
    p.first();
}

// The description list over `sql` (description, code), an empty first row, filled quietly.
void PreencherLista(QComboBox *lista, const QString &sql, const QVariantMap &valores = {})
{
    // Refilling a list moves its current index; with signals blocked, that does not reach the code
    // field and overwrite what was typed. The block ends with the function.
    const QSignalBlocker calado(lista);
    PreencherDescricoes(lista, sql, valores);
}

// A code edit with its description list over `sql` (description, code); the code leads while
// it has the focus, the list while it has.
void CodigoEDescricao(TRelatorioFrp &janela, TCodigoEDescricao &par, QGridLayout *caixa, int linha, const QString &rotulo, const char *codigo,
                      const char *lista, const char *consulta, const char *sql, int tamanho)
{
    par = MontarCodigoEDescricao(caixa->parentWidget(), caixa, linha, rotulo, codigo, lista, consulta, tamanho);
    PreencherLista(par.Descricao, QString::fromUtf8(sql));
    // The handlers below capture the two widgets as pointers and so do not depend on par itself.
    QLineEdit *e = par.Codigo;
    QComboBox *c = par.Descricao;
    QObject::connect(e, &QLineEdit::textChanged, &janela, [e, c] {
        // Stops the echo: choosing from the list writes the code, and that change must not select
        // in the list again. When neither has the focus, as when a stored code is restored, the
        // code leads.
        if (!e->hasFocus() && c->hasFocus())
            return;
        const QString texto = e->text().trimmed();
        // MatchFixedString ignores case, so "ab" finds "AB". An empty or unknown code gives -1,
        // which becomes row 0, the empty one.
        const int i = texto.isEmpty() ? -1 : c->findData(texto, Qt::UserRole, Qt::MatchFixedString);
        c->setCurrentIndex(i < 0 ? 0 : i);
    });
    // Reacts only while the list has the focus, so the selections made by the code handler above
    // end here. Row 0 clears the code.
    QObject::connect(c, &QComboBox::currentIndexChanged, &janela, [e, c](int i) {
        if (!c->hasFocus())
            return;
        e->setText(i <= 0 ? QString() : c->itemData(i).toString());
    });
    // Only the code is stored, under a key such as "edtFilial.Text". Restoring it fires
    // textChanged, which selects the matching description.
    janela.Memoria.addText(QLatin1String(codigo) + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &s) { e->setText(s); });
}

QDateEdit *CampoDeData(TRelatorioFrp &janela, QWidget *pai, const char *nome)
{
    auto *d = new QDateEdit(QDate::currentDate(), pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    // Stored in ISO form, independent of the format shown on screen. Text that is not a valid date
    // leaves the current one in place.
    janela.Memoria.addText(QLatin1String(nome) + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &s) {
        if (const QDate v = QDate::fromString(s, Qt::ISODate); v.isValid())
            d->setDate(v);
    });
    return d;
}

// Stores each box as "S" or "N" under its object name, so the names must be set before this call,
// and renaming a box changes its key. Restoring anything other than "S" unchecks it.
void GuardarCaixas(TRelatorioFrp &janela, std::initializer_list<QCheckBox *> caixas)
{
    for (QCheckBox *c : caixas)
        janela.Memoria.addText(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); },
                               [c](const QString &s) { c->setChecked(s == u"S"); });
}

// Runs after Inicializar in both windows. Widgets the base window does not have are null and are
// passed over, and the filter's label is looked up by name among the children of the options page.
void EsconderLivres(TRelatorioFrp &j)
{
    // no free filter and no order: the counts are of the options
    for (QWidget *w : {static_cast<QWidget *>(j.clbCampos), static_cast<QWidget *>(j.lblOrdem), static_cast<QWidget *>(j.memFiltro),
                       static_cast<QWidget *>(j.btnFiltro), static_cast<QWidget *>(j.cbxIgnorarFiltro)})
        if (w)
            w->hide();
    if (QWidget *l = j.pgnOpcoes->findChild<QLabel *>(QStringLiteral("lblFiltro")))
        l->hide();
}

}

using namespace os_corretivas;

// The order is that of TTipoDeEstatistica: the statistics window fills its list from this table,
// turns the chosen index straight into the enum, and uses the enum as index here. A new kind needs
// an entry here, an enum value in the same position and a higher limit in Tipo().
const TDescricaoDaEstatistica kTiposDeEstatistica[3] = {
    {"Mensal por Abertura", "Considera-se todas as OS abertas e fechadas dentro do m\u00eas, mesmo que foram realizadas em qualquer\u00a0m\u00eas\u00a0posterior."},
    {"Per\u00edodo Geral",
     "Considera-se como fechadas em cada m\u00eas apenas as OS que foram efetivamente fechadas naquele m\u00eas independentemente de quando foram abertas."},
    {"Per\u00edodo Acumulado",
     "Considera-se como fechadas em cada m\u00eas apenas as OS que foram efetivamente fechadas naquele m\u00eas (acumulando com os meses anteriores "
     "apresentados no relat\u00f3rio) independentemente de quando foram abertas."},
};

const char *const kMesesAbreviados[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};

// 1 March 2024 gives "Mar/2024". The date must be valid, as its month picks the entry from a table
// that starts at 0.
QString NomeDoMes(const QDate &d)
{
    return QLatin1String(kMesesAbreviados[d.month() - 1]) + u'/' + QString::number(d.year()).rightJustified(4, u'0');
}

double PercentualFechado(double fechados, double abertos)
{
    // no opened in the month: the closed count over 1, never a division by zero
    const double divisor = abertos == 0 ? 1 : abertos;
    // Multiplying by 100 again before rounding keeps two decimals: 2 closed of 3 opened gives
    // 66.67. The result may pass 100: 3 closed with none opened gives 300.
    return std::round(fechados / divisor * 100 * 100) / 100;
}

// ---- Totalização de OSC ----

TTotalizacaoDeOSCVisualizacao::TTotalizacaoDeOSCVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("TotalizacaoDeOSCVisualizacao"));
    setWindowTitle(QString::fromUtf8("Totalização De OSC - Visualização"));
    if (ModuloDados)
        Intervencoes.setConnection(&ModuloDados->Empresa);
    Intervencoes.setLockType(db::LockType::ReadOnly);
    Intervencoes.setCommandTimeout(0);
    // Runs as it stands, since "where 1=1" is complete without conditions; PassarParametros
    // replaces it with the text for the chosen options.
    Intervencoes.setSql(TextoDasLinhas(kItensCorretivos, std::size(kItensCorretivos)));
    PrepararParametros(Parametros, {QString::fromUtf8("Título"), QStringLiteral("Filtro")});
    // The name is freed before it is used again; removing after adding would take out
    // Intervencoes.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Intervencoes);
    Relatorio.addDataset(QStringLiteral("Parametros"), Parametros);
    // Parametros stays out of this list: it is a local dataset filled by hand, with no query to
    // run.
    Consultas << &Intervencoes;
    const double largura = 540;
    Relatorio.clearPages();
    report::Page &pagina = Relatorio.addPage();
    report::Band &titulo = pagina.addBand(report::BandType::ReportTitle, QStringLiteral("bndTitulo"), QRectF(0, 0, largura, 70));
    // EmNegrito hands back the memo it changed, which lets the alignment be chained.
    relatorios_da_frota::EmNegrito(titulo.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, largura, 16), QString::fromUtf8("[Parametros.\"Título\"]")))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    titulo.addMemo(QStringLiteral("memFiltro"), QRectF(0, 18, largura, 50), QStringLiteral("[Parametros.\"Filtro\"]")).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 80, largura, 30));
    dados.setDataset(QStringLiteral("frpCampos"));
    double x = 120;
    // The names serve as field names and as printed titles. Title and value share the data band
    // because the query, an aggregate with no group by, returns exactly one row. With a step of
    // 100, the columns start at 120, 220 and 320.
    for (const char *campo : {"Total", "Realizadas", "Pendentes"}) {
        relatorios_da_frota::EmNegrito(dados.addMemo(QStringLiteral("Cab") + QLatin1String(campo), QRectF(x, 0, 90, 12), QString::fromLatin1(campo))).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        dados.addMemo(QStringLiteral("Det") + QLatin1String(campo), QRectF(x, 14, 90, 12), QStringLiteral("[frpCampos.\"%1\"]").arg(QLatin1String(campo)))
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        x += 100;
    }
}

TTotalizacaoDeOSC::TTotalizacaoDeOSC(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("TotalizacaoDeOSC"));
    setWindowTitle(QString::fromUtf8("Totalização de OSC"));
    auto *caixa = new QGridLayout;
    auto *painel = new QWidget(pgnOpcoes);
    painel->setLayout(caixa);
    // These queries must select the description first and the code second, the order
    // PreencherLista expects. The codes become the list's item data, which the handlers search.
    CodigoEDescricao(*this, Filial, caixa, 0, QStringLiteral("Filial"), "edtFilial", "cbxFilial", "TabelaFilialConsulta",
                     "select descfil, Filial from Filial order by Filial", 3);
    CodigoEDescricao(*this, Local, caixa, 1, QStringLiteral("Local"), "edtLocal", "cbxLocal", "TabelaLocalConsulta",
                     "select descloc, local from local order by descloc", 3);
    CodigoEDescricao(*this, Grupo, caixa, 2, QStringLiteral("Grupo"), "edtGrupo", "cbxGrupo", "TabelaGrupoConsulta",
                     "select descricao, codigo from grupoeqsm order by descricao", 10);
    // a branch lists only its places
    connect(edtFilial, &QLineEdit::textChanged, this, [this] {
        const QString filial = Filial.Texto();
        // With no branch typed, all places are listed and no parameter is passed, matching the
        // text without :Filial.
        PreencherLista(Local.Descricao, filial.isEmpty() ? QStringLiteral("select descloc, local from local order by descloc")
                                                         : QStringLiteral("select descloc, local from local where local.filial = :Filial order by descloc"),
                       filial.isEmpty() ? QVariantMap{} : QVariantMap{{QStringLiteral("Filial"), filial}});
        // The refill loses the selection, so the place already typed is looked up in the new list,
        // and row 0 is chosen when it is not there. Signals are blocked so that the code field is
        // not rewritten.
        const int i = Local.Texto().isEmpty() ? -1 : Local.Descricao->findData(Local.Texto(), Qt::UserRole, Qt::MatchFixedString);
        const QSignalBlocker calado(Local.Descricao);
        Local.Descricao->setCurrentIndex(i < 0 ? 0 : i);
    });
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QString::fromUtf8("Período de solicitação De:"), painel));
    periodo->addWidget(edtDataini = CampoDeData(*this, painel, "edtDataini"));
    periodo->addWidget(new QLabel(QString::fromUtf8("até:"), painel));
    periodo->addWidget(edtDatafim = CampoDeData(*this, painel, "edtDatafim"));
    caixa->addLayout(periodo, 3, 0, 1, 3);
    Tipos.Montar(painel);
    caixa->addWidget(Tipos.Grupo, 4, 0, 1, 3);
    GuardarCaixas(*this, {Tipos.cbxNormal, Tipos.cbxPreuso, Tipos.cbxImpeditivas, Tipos.cbxCompartimento, Tipos.cbxPreditivas, Tipos.cbxSubconjunto});
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(painel, 4, 0, 1, 2);
    // The order counts: the fields are registered in Memoria above, Inicializar sets up the base
    // window, EsconderLivres hides part of it, the default box is checked, and only then are
    // stored choices restored, so that they win over the default.
    Inicializar();
    EsconderLivres(*this);
    // the regular orders until the operator's own choice is stored
    Tipos.cbxNormal->setChecked(true);
    RestaurarMemorias();
}

QString TTotalizacaoDeOSC::DescricaoDasOpcoes()
{
    const QString quebra = QStringLiteral("\r\n");
    return QString::fromUtf8("Período: ") + DiaImpresso(edtDataini->date()) + QString::fromUtf8(" até ") + DiaImpresso(edtDatafim->date()) + quebra
           + (Filial.Texto().isEmpty() ? QStringLiteral("Filial: Todas") : QStringLiteral("Filial:") + Filial.TextoDaDescricao()) + quebra
           + (Local.Texto().isEmpty() ? QStringLiteral("Local: Todos") : QStringLiteral("Local: ") + Local.TextoDaDescricao()) + quebra
           + (Grupo.Texto().isEmpty() ? QStringLiteral("Grupo: Todos") : QStringLiteral("Grupo: ") + Grupo.TextoDaDescricao()) + quebra;
}

QString TTotalizacaoDeOSC::ObterFiltro() const
{
    const QString quebra = QStringLiteral("\r\n");
    QString f = QString::fromUtf8("Período de análise: ") + DiaImpresso(edtDataini->date()) + QString::fromUtf8(" até ") + DiaImpresso(edtDatafim->date()) + quebra
                + (Filial.Texto().isEmpty() ? QStringLiteral("Filial: Todas") : QStringLiteral("Filial: ") + Filial.TextoDaDescricao()) + quebra;
    if (!Local.TextoDaDescricao().isEmpty())
        f += QStringLiteral("Local: ") + Local.TextoDaDescricao() + quebra;
    if (!Grupo.TextoDaDescricao().isEmpty())
        f += QStringLiteral("Grupo: ") + Grupo.TextoDaDescricao();
    return f;
}

TVisualizacaoDeRelatorio *TTotalizacaoDeOSC::CriarTelaDeVisualizacao()
{
    return new TTotalizacaoDeOSCVisualizacao(ui::mainWindow());
}

// The checks come first and throw, so a refused run leaves the preview's query as it was.
void TTotalizacaoDeOSC::PassarParametros()
{
    if (edtDataini->date().isNull())
        throw EErro(QString::fromUtf8("É preciso informar a data inicial."));
    if (edtDatafim->date().isNull())
        throw EErro(QString::fromUtf8("É preciso informar a data final."));
    const TTiposCorretivos tipos = Tipos.Tipos();
    if (!tipos.AlgumTipo())
        throw EErro(QString::fromUtf8("É preciso informar pelo menos um tipo."));
    auto *tela = qobject_cast<TTotalizacaoDeOSCVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // Only filled codes become conditions, so an empty one means no restriction. The names on the
    // left are the aliases of the inner select in kItensCorretivos.
    QStringList c;
    if (!Grupo.Texto().isEmpty())
        c << QStringLiteral("Grupo = :Grupo");
    if (!Filial.Texto().isEmpty())
        c << QStringLiteral("Filial = :Filial");
    if (!Local.Texto().isEmpty())
        c << QStringLiteral("Local = :Local");
    // Added in every case, so the list is never empty and the " and " put before it always has
    // something to join.
    c << tipos.Condicao();
    db::Dataset &q = tela->Intervencoes;
    q.close();
    QString sql = TextoDasLinhas(kItensCorretivos, std::size(kItensCorretivos)).join(u'\n');
    // With just a group filled, the end of the text becomes "where 1=1  and Grupo = :Grupo and"
    // followed by the condition of the kinds. The marker is in lower case here, and replace is
    // case sensitive.
    sql.replace(QStringLiteral("/*where*/"), QStringLiteral(" and ") + c.join(QStringLiteral(" and ")));
    q.setSql(sql);
    // Set after setSql, because the parameters belong to the new text.
    q.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDataini->date(), QTime(0, 0)));
    // the last day whole
    q.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtDatafim->date().addDays(1), QTime(0, 0)));
    // A parameter exists only if its condition was added above; for the others find returns null
    // and nothing is set.
    for (const auto &[nome, par] : {std::pair{"Grupo", &Grupo}, std::pair{"Filial", &Filial}, std::pair{"Local", &Local}})
        if (db::Param *p = q.params().find(QLatin1String(nome)))
            p->setValue(par->Texto());
    // Title first, then filter, as the preview's constructor declared the fields.
    PreencherParametros(tela->Parametros, {ObterTitulo(), ObterFiltro()});
}

// ---- Estatísticas de OSC ----

void MontarTabelaDeEstatisticas(db::Connection &conexao, TTipoDeEstatistica tipo, const TTiposCorretivos &tipos, const QDate &inicio,
                                const QDate &fim, const QString &filial, const std::function<void()> &antesDeEncher)
{
    const QString tabela = database::TabelaDeEstatisticasOSC(&conexao);
    // The first run has no table to drop, so a failure here is ignored. If the table exists and
    // could not be dropped, the create below fails, and that error does reach the caller.
    try {
        conexao.execute(QStringLiteral("drop table ") + tabela);
    } catch (const std::exception &) {
        // none yet on this connection
    }
    conexao.execute(QStringLiteral("create table ") + tabela + QStringLiteral(" (Aberta char(1), Data datetime, Tipo varchar(20), Subtipo varchar(20), "
                                   "Impeditivo char(1))"));
    // Optional step for the caller, run when the table exists but is still empty.
    if (antesDeEncher)
        antesDeEncher();
    // "Mensal por Abertura" closes each order in its request month, the others in its last realisation's
    db::Dataset d(QStringLiteral("CriaTempEstatisticasOSC"));
    d.setConnection(&conexao);
    d.setCommandTimeout(0);
    // The accumulated kind uses the same rows as the general one; the two differ only in how
    // LerEstatisticas reads them.
    d.setSql(InsercaoDaTabela(tabela, tipo == TTipoDeEstatistica::MensalPorAbertura ? tipo : TTipoDeEstatistica::PeriodoGeral, tipos.Condicao()));
    d.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(inicio, QTime(0, 0)));
    // The day after the last one, because the conditions use "<" and the last day must count in
    // full.
    d.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(fim.addDays(1), QTime(0, 0)));
    d.paramByName(QStringLiteral("Filial")).setValue(filial);
    d.execSQL();
}

// Expects the table to have been built by MontarTabelaDeEstatisticas on this same connection.
// Returns four rows per month, one for each figure, and fim serves only to date the total.
std::vector<TLinhaDaEstatistica> LerEstatisticas(db::Connection &conexao, TTipoDeEstatistica tipo, const QDate &fim)
{
    std::vector<TLinhaDaEstatistica> r;
    // Turns one month into its four rows. The numbers 1 to 4 fix the order in which the figures
    // are printed, whatever their names.
    const auto quatro = [&](const QDate &data, const QString &mes, double abertos, double fechados, double pendentes, double percentual) {
        r.push_back({1, QStringLiteral("Abertos"), mes, data, abertos});
        r.push_back({2, QStringLiteral("Fechados"), mes, data, fechados});
        r.push_back({3, QStringLiteral("Pendentes"), mes, data, pendentes});
        r.push_back({4, QStringLiteral("Percentual"), mes, data, percentual});
    };
    db::Dataset d(QStringLiteral("Estatisticas"));
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    // Here the database function delivers pending and percentage ready made, so nothing is
    // computed, and no "Total" is added.
    if (tipo == TTipoDeEstatistica::PeriodoAcumulado) {
        d.setSql(QStringLiteral("select Data, Abertas, Fechadas, Pendentes, Percentual from dbo.EstatisticaOSC() t order by Data"));
        d.open();
        for (; !d.eof(); d.next()) {
            const QDate mes = d.field(0).asDateTime().date();
            quatro(mes, NomeDoMes(mes), d.field(1).asFloat(), d.field(2).asFloat(), d.field(3).asFloat(), d.field(4).asFloat());
        }
        return r;
    }
    // Splits the work table's rows by letter. A month with no rows does not appear in the result
    // and so gets no column.
    d.setSql(QStringLiteral("select Data, sum(case when Aberta = 'S' then 1 else 0 end) as Abertos, sum(case when Aberta = 'N' then 1 else 0 end) as Fechados "
                            "from %1 group by Data order by Data").arg(database::TabelaDeEstatisticasOSC(&conexao)));
    d.open();
    double abertos = 0, fechados = 0;
    for (; !d.eof(); d.next()) {
        const QDate mes = d.field(0).asDateTime().date();
        const double a = d.field(1).asFloat(), f = d.field(2).asFloat();
        abertos += a;
        fechados += f;
        // Pending may be negative for the general kind, where closed orders need not have been
        // opened in the same month: 10 opened and 12 closed give -2 and 120 percent.
        quatro(mes, NomeDoMes(mes), a, f, a - f, PercentualFechado(f, a));
    }
    // after every month of the period in date order
    const QDate total(fim.year(), fim.month(), 1);
    // For a period ending on 20 March the total is dated 1 April, later than any month, so sorting
    // by date puts it last. Its percentage comes from the sums and not from the monthly
    // percentages: 5 of 10 and 30 of 30 give 87.5, where the average would be 75.
    quatro(total.addMonths(1), QStringLiteral("Total"), abertos, fechados, abertos - fechados, PercentualFechado(fechados, abertos));
    return r;
}

TEstatisticasDeOSCVisualizacao::TEstatisticasDeOSCVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("EstatisticasDeOSCVisualizacao"));
    setWindowTitle(QString::fromUtf8("Estatísticas de OSC - Visualização"));
    Estatisticas.setLocal(true);
    // Preencher writes these five fields by position, so their order here is part of the contract.
    Estatisticas.addField(QStringLiteral("Ordem"), db::FieldType::Integer);
    Estatisticas.addField(QStringLiteral("Tipo"), db::FieldType::String, 20);
    Estatisticas.addField(QString::fromUtf8("Mês"), db::FieldType::String, 20);
    Estatisticas.addField(QStringLiteral("Data"), db::FieldType::DateTime);
    Estatisticas.addField(QStringLiteral("Val"), db::FieldType::Float);
    PrepararParametros(Parametros, {QString::fromUtf8("Título"), QStringLiteral("Filtro"), QStringLiteral("Tipo"), QString::fromUtf8("Explicação")});
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    // Holds one row per month and figure. The bands below print from Cruzada, which carries the
    // same values turned into columns.
    Relatorio.addDataset(QStringLiteral("frpCampos"), Estatisticas);
    Relatorio.addDataset(QStringLiteral("Parametros"), Parametros);
    const double largura = 780;
    Relatorio.clearPages();
    report::Page &pagina = Relatorio.addPage();
    pagina.setOrientation(report::Orientation::Landscape);
    report::Band &titulo = pagina.addBand(report::BandType::ReportTitle, QStringLiteral("bndTitulo"), QRectF(0, 0, largura, 64));
    relatorios_da_frota::EmNegrito(titulo.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, largura, 14), QString::fromUtf8("[Parametros.\"Título\"] - [Parametros.\"Filtro\"]")))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    titulo.addMemo(QStringLiteral("memTipo"), QRectF(0, 16, largura, 14), QString::fromUtf8("Estatísticas de OS Corretivas [Parametros.\"Tipo\"]"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    titulo.addMemo(QStringLiteral("memExplicacao"), QRectF(0, 32, largura, 30), QString::fromUtf8("[Parametros.\"Explicação\"]"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // the months side by side, six to a block so any period fits the page's width; a line a figure
    Cruzada.setLocal(true);
    // One row per block and figure: the T fields hold the month names, the V fields the values,
    // with the same index for the same column.
    Cruzada.addField(QStringLiteral("Bloco"), db::FieldType::Integer);
    Cruzada.addField(QStringLiteral("Tipo"), db::FieldType::String, 20);
    for (int i = 0; i < kMesesPorBloco; ++i)
        Cruzada.addField(QStringLiteral("T%1").arg(i), db::FieldType::String, 20);
    for (int i = 0; i < kMesesPorBloco; ++i)
        Cruzada.addField(QStringLiteral("V%1").arg(i), db::FieldType::Float);
    Relatorio.addDataset(QStringLiteral("Cruzada"), Cruzada);
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndBloco"), QRectF(0, 70, largura, 16));
    // A change of block number starts a new header, which shows the names of the next group of
    // months.
    grupo.setCondition(QStringLiteral("[Cruzada.\"Bloco\"]"));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 90, largura, 13));
    dados.setDataset(QStringLiteral("Cruzada"));
    dados.addMemo(QStringLiteral("DetTipo"), QRectF(0, 0, 120, 12), QStringLiteral("[Cruzada.\"Tipo\"]"));
    for (int i = 0; i < kMesesPorBloco; ++i) {
        // Columns are 96 wide and 100 apart. With six months the last one runs from 630 to 726,
        // inside the 780 of the page; a larger kMesesPorBloco has to be checked against that
        // width.
        const QRectF r(130 + i * 100, 0, 96, 12);
        relatorios_da_frota::EmNegrito(grupo.addMemo(QStringLiteral("CabMes%1").arg(i), r.translated(0, 2), QStringLiteral("[Cruzada.\"T%1\"]").arg(i)))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        report::Memo &v = dados.addMemo(QStringLiteral("DetVal%1").arg(i), r, QStringLiteral("[Cruzada.\"V%1\"]").arg(i));
        v.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("#,##0.00")));
        v.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

// First copies the rows as they come into Estatisticas, then turns them into columns in Cruzada.
// The maps between the two steps make the result independent of the order of the rows.
void TEstatisticasDeOSCVisualizacao::Preencher(const std::vector<TLinhaDaEstatistica> &linhas)
{
    Estatisticas.close();
    Estatisticas.open();
    for (const TLinhaDaEstatistica &l : linhas) {
        Estatisticas.append();
        Estatisticas.field(0).setValue(l.Ordem);
        Estatisticas.field(1).setValue(l.Tipo);
        Estatisticas.field(2).setValue(l.Mes);
        Estatisticas.field(3).setValue(QDateTime(l.Data, QTime(0, 0)));
        Estatisticas.field(4).setValue(l.Val);
        Estatisticas.post();
    }
    Estatisticas.first();
    // the months in date order (the total last), the kinds of figure in their order
    std::vector<QDate> datas;
    std::map<QDate, QString> nomes;
    std::map<int, QString> tipos;
    std::map<std::pair<int, QDate>, double> valores;
    for (const TLinhaDaEstatistica &l : linhas) {
        // Each month comes once per figure, so its date is kept only the first time; otherwise it
        // would take several columns.
        if (!nomes.count(l.Data))
            datas.push_back(l.Data);
        nomes[l.Data] = l.Mes;
        tipos.emplace(l.Ordem, l.Tipo);
        valores[{l.Ordem, l.Data}] = l.Val;
    }
    // Sorting by date is what puts the total at the end, as LerEstatisticas dates it after the
    // last month.
    std::sort(datas.begin(), datas.end());
    Cruzada.close();
    Cruzada.open();
    // Seven months and the total make 8 dates: block 1 takes six, block 2 the other two. With four
    // figures per block, that gives 8 rows.
    for (size_t inicio = 0, bloco = 1; inicio < datas.size(); inicio += kMesesPorBloco, ++bloco)
        for (const auto &[ordem, tipo] : tipos) {
            Cruzada.append();
            Cruzada.fieldByName(QStringLiteral("Bloco")).setValue(int(bloco));
            Cruzada.fieldByName(QStringLiteral("Tipo")).setValue(tipo);
            // The second test ends a block that is not full; its remaining fields are left unset.
            for (size_t i = 0; i < size_t(kMesesPorBloco) && inicio + i < datas.size(); ++i) {
                const QDate &d = datas[inicio + i];
                // The names are repeated in each row of the block because the header band reads
                // them from the same dataset as the values.
                Cruzada.fieldByName(QStringLiteral("T%1").arg(i)).setValue(nomes[d]);
                // Uses find because operator[] would add a zero for a missing pair; this way the
                // cell stays unset.
                if (const auto v = valores.find({ordem, d}); v != valores.end())
                    Cruzada.fieldByName(QStringLiteral("V%1").arg(i)).setValue(v->second);
            }
            Cruzada.post();
        }
    Cruzada.first();
}

TEstatisticasDeOSC::TEstatisticasDeOSC(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EstatisticasDeOSC"));
    setWindowTitle(QString::fromUtf8("Estatísticas de OSC"));
    auto *caixa = new QGridLayout;
    auto *painel = new QWidget(pgnOpcoes);
    painel->setLayout(caixa);
    CodigoEDescricao(*this, Filial, caixa, 0, QStringLiteral("Filial"), "edtFilial", "cbxFilial", "TabelaFilialConsulta",
                     "select descfil, Filial from Filial order by Filial", 3);
    Filial.Descricao->setItemText(0, QString::fromUtf8("Todas as filiais"));
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QString::fromUtf8("Período de análise: de:"), painel));
    periodo->addWidget(edtDataini = CampoDeData(*this, painel, "edtDataini"));
    periodo->addWidget(new QLabel(QString::fromUtf8("até:"), painel));
    periodo->addWidget(edtDatafim = CampoDeData(*this, painel, "edtDatafim"));
    caixa->addLayout(periodo, 1, 0, 1, 3);
    cbxTipo = new QComboBox(painel);
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    for (const TDescricaoDaEstatistica &t : kTiposDeEstatistica)
        cbxTipo->addItem(QString::fromUtf8(t.nome));
    auto *rotulo = new QLabel(QString::fromUtf8("Tipo de relatório:"), painel);
    rotulo->setBuddy(cbxTipo);
    caixa->addWidget(rotulo, 2, 0);
    caixa->addWidget(cbxTipo, 2, 1, 1, 2);
    // The position is stored, not the name, so reordering the kinds changes what a stored value
    // means. A number outside the list is ignored.
    Memoria.addText(QStringLiteral("cbxTipo.ItemIndex"), [this] { return QString::number(cbxTipo->currentIndex()); }, [this](const QString &s) {
        bool ok = false;
        const int i = s.toInt(&ok);
        if (ok && i >= 0 && i < cbxTipo->count())
            cbxTipo->setCurrentIndex(i);
    });
    Tipos.Montar(painel);
    caixa->addWidget(Tipos.Grupo, 3, 0, 1, 3);
    // "OS Impeditivas" is asked again every time
    GuardarCaixas(*this, {Tipos.cbxSubconjunto, Tipos.cbxCompartimento, Tipos.cbxNormal, Tipos.cbxPreditivas, Tipos.cbxPreuso});
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(painel, 4, 0, 1, 2);
    Inicializar();
    EsconderLivres(*this);
    // the regular orders until the operator's own choice is stored
    Tipos.cbxNormal->setChecked(true);
    // Last, so that stored choices replace the default set just above.
    RestaurarMemorias();
}

// Drops the work table along with the window. Exceptions are held here because one leaving a
// destructor would end the program.
TEstatisticasDeOSC::~TEstatisticasDeOSC()
{
    if (!ModuloDados)
        return;
    try {
        ModuloDados->Empresa.execute(QStringLiteral("drop table ") + database::TabelaDeEstatisticasOSC(&ModuloDados->Empresa));
    } catch (const std::exception &) {
        // never built, or the connection is gone
    }
}

TTipoDeEstatistica TEstatisticasDeOSC::Tipo() const
{
    // no kind chosen: the first, so name, work rows and explanation agree
    const int i = cbxTipo->currentIndex();
    // A combo box with nothing chosen has index -1, which would otherwise be used as an index into
    // kTiposDeEstatistica.
    return i < 0 || i > 2 ? TTipoDeEstatistica::MensalPorAbertura : TTipoDeEstatistica(i);
}

QString TEstatisticasDeOSC::ObterTipo() const
{
    return QString::fromUtf8(kTiposDeEstatistica[int(Tipo())].nome);
}

// Kept on one line, with " - " in place of line breaks, because the title memo prints it beside
// the title.
QString TEstatisticasDeOSC::ObterFiltro() const
{
    return QString::fromUtf8("Período de análise: ") + DiaImpresso(edtDataini->date()) + QString::fromUtf8(" até ") + DiaImpresso(edtDatafim->date()) + QStringLiteral(" - ")
           + QStringLiteral("Filial: ") + Filial.TextoDaDescricao();
}

QString TEstatisticasDeOSC::DescricaoDasOpcoes()
{
    return ObterTipo() + QStringLiteral("\r\n") + ObterFiltro() + QStringLiteral("\r\n") + ObterTitulo();
}

TVisualizacaoDeRelatorio *TEstatisticasDeOSC::CriarTelaDeVisualizacao()
{
    return new TEstatisticasDeOSCVisualizacao(ui::mainWindow());
}

// Does the heavy work before the preview is shown. The options are checked first, so an incomplete
// choice throws before the work table is touched.
void TEstatisticasDeOSC::PrepararTelaDeVisualizacao()
{
    if (Filial.Texto().isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar a filial."));
    if (edtDataini->date().isNull() || edtDatafim->date().isNull())
        throw EErro(QString::fromUtf8("É preciso informar o período."));
    const TTiposCorretivos tipos = Tipos.Tipos();
    if (!tipos.AlgumTipo())
        throw EErro(QString::fromUtf8("É preciso informar pelo menos um tipo."));
    auto *tela = qobject_cast<TEstatisticasDeOSCVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    // Must come before the reading below, which takes its months from this table. Both calls use
    // Tipo(), so table and figures are of the same kind.
    MontarTabelaDeEstatisticas(ModuloDados->Empresa, Tipo(), tipos, edtDataini->date(), edtDatafim->date(), Filial.Texto());
    tela->Preencher(LerEstatisticas(ModuloDados->Empresa, Tipo(), edtDatafim->date()));
}

// Passes only the texts, since the figures were already delivered by PrepararTelaDeVisualizacao.
// The four values follow the field order declared in the preview's constructor.
void TEstatisticasDeOSC::PassarParametros()
{
    if (auto *tela = qobject_cast<TEstatisticasDeOSCVisualizacao *>(ObterTelaDeVisualizacao()))
        PreencherParametros(tela->Parametros, {ObterTitulo(), ObterFiltro(), ObterTipo(), QString::fromUtf8(kTiposDeEstatistica[int(Tipo())].explicacao)});
}

// The requester passes to the new window, which gets the main window as owner.
void AbrirTotalizacaoDeOSC(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TTotalizacaoDeOSC(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEstatisticasDeOSC(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEstatisticasDeOSC(ui::mainWindow(), std::move(solicitante)));
}
