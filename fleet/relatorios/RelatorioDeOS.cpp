/*
 * Builds three printed reports on service orders: the orders of a period with their realisations,
 * the totals of the preventive orders, and the released preventive orders. Each pairs an options
 * form with a preview window, which the form creates and which holds the dataset and the page
 * layout. The two period forms share a base that builds the place, group and date options; it
 * turns them first into conditions, put at the mark in the SQL text, and then into parameter
 * values. Parameters can only be filled once the statement is final, and saved options are
 * restored only after their widgets exist.
 */
#include "fleet/relatorios/RelatorioDeOS.h"

#include "fleet/relatorios/RelatorioIntervencoes.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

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
#include <QCheckBox>
#include <QRegularExpression>

namespace relatorio_de_os {

// One row per order and distinct realisation of its services; the open services of an order
// make one row with no realisation, printed after the done ones.
const char *const kIntervencoes[] = {
    "select * from (select distinct OSINTERNASM.CODOS, OSINTERNASM.EQUIPAMENTO, OSINTERNASM.DATASOLIC, OSINTERNASM.MARCSOLIC,",
    " ITOSINTERNASM.DATAREAL, ITOSINTERNASM.MARCREAL",
    " from OSINTERNASM inner join ITOSINTERNASM on ITOSINTERNASM.numos = OSINTERNASM.numos",
    " inner join EQUIPSM on EQUIPSM.prefixo = OSINTERNASM.equipamento",
    " inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo",
    " left outer join MODELOSM on MODELOSM.codigo = Veículo.MODELO",
    " left outer join SUBCONJSM on SUBCONJSM.ID_SUBCONJ = ITOSINTERNASM.SUBCONJUNTO",
    " left outer join COMPARTSM on COMPARTSM.CODIGO = ITOSINTERNASM.COMPARTIMENTO",
    " where OSINTERNASM.datasolic >= :DataIni and OSINTERNASM.datasolic < :DataFim /*where*/) t",
    " order by CODOS, case when DATAREAL is null then 1 else 0 end, DATAREAL, MARCREAL",
};

// The columns the filter offers, each named by its source column.
const char *const kCamposDoRelatorio[] = {
    "select OSINTERNASM.codos, OSINTERNASM.Equipamento, Veículo.MODELO as Modelo, SUBCONJSM.CODIGO as subconjunto,",
    " ITOSINTERNASM.compartimento",
    " from OSINTERNASM inner join ITOSINTERNASM on ITOSINTERNASM.numos = OSINTERNASM.numos",
    " inner join EQUIPSM on EQUIPSM.prefixo = OSINTERNASM.equipamento",
    " inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo",
    " left outer join MODELOSM on MODELOSM.codigo = Veículo.MODELO",
    " left outer join SUBCONJSM on SUBCONJSM.ID_SUBCONJ = ITOSINTERNASM.SUBCONJUNTO",
    " left outer join COMPARTSM on COMPARTSM.CODIGO = ITOSINTERNASM.COMPARTIMENTO",
    " where 1=0",
};

// Gives one row even when nothing matches: count(*) is then 0, but a sum over no rows is null,
// hence the coalesce to 0. The mark sits inside a where clause already begun, so whatever replaces
// it must start with "and"; left in place, it is just an SQL comment.
const char *const kTotais[] = {
    "select count(*) as Total,",
    " coalesce(sum(case when dbo.VerificaSeOSEstaAberta(OSINTERNASM.numos) = 'N' then 1 else 0 end), 0) as Realizadas,",
    " coalesce(sum(case when dbo.VerificaSeOSEstaAberta(OSINTERNASM.numos) = 'S' then 1 else 0 end), 0) as Pendentes",
    " from OSINTERNASM inner join EQUIPAMENTOS on EQUIPAMENTOS.prefixo = OSINTERNASM.equipamento",
    // preventive by the service kind: the correctives the generation makes are not counted
    " where OSINTERNASM.TIPOSV = 'P' and OSINTERNASM.datasolic >= :DataIni and OSINTERNASM.datasolic < :DataFim /*where*/",
};

// The released preventive orders with the interval and due reading of their first service of
// the fleet's main preventive service.
const char *const kLiberadas[] = {
    "select * from (select o.EQUIPAMENTO as Equipamento, e.[Descrição] as Descricao, o.CODOS as codos, o.NUMOS as numos,",
    " l.LOCAL as Local, l.FILIAL as Filial, o.DATASOLIC as datasolic, o.[Observações] as obs,",
    " (select i.HORAS from ITOSINTERNASM i where i.ID_ITOSINTERNA = (select min(j.ID_ITOSINTERNA) from ITOSINTERNASM j",
    "   where j.NUMOS = o.NUMOS and j.CODSERVICO = (select max(p.ServicoPrincipalPreventivas) from PARFROTA p))) as HORAS,",
    " (select i.MARCPREV from ITOSINTERNASM i where i.ID_ITOSINTERNA = (select min(j.ID_ITOSINTERNA) from ITOSINTERNASM j",
    "   where j.NUMOS = o.NUMOS and j.CODSERVICO = (select max(p.ServicoPrincipalPreventivas) from PARFROTA p))) as MARCPREV",
    " from OSINTERNASM o inner join EQUIPAMENTOS e on e.Prefixo = o.EQUIPAMENTO",
    " left outer join LOCAL l on l.LOCAL = coalesce(nullif(o.[Local], ''), e.[Local])",
    " where o.TIPOSV = 'P' and o.Liberada = 'S') t",
    "/*WHERE*/",
    "order by Equipamento, datasolic",
};

// Decodes as UTF-8 because table and column names such as Veículo carry accents. Each literal
// stays a line of its own, so callers can join them or replace text in one of them.
QStringList Linhas(const char *const *linhas, std::size_t n)
{
    QStringList r;
    for (std::size_t i = 0; i < n; ++i)
        r << QString::fromUtf8(linhas[i]);
    return r;
}
// Takes the length from the array type, so adding or removing a line of a statement needs no count
// changed elsewhere.
template <std::size_t N> QStringList Linhas(const char *const (&linhas)[N]) { return Linhas(linhas, N); }

// Sets up a dataset without opening it. With no ModuloDados it is left without a connection, but
// the statement is still set. For the two period reports this text is provisional, as
// AplicarFiltroNaQueryPrincipal sets it again with the conditions.
void PrepararConsulta(db::Dataset &d, const QStringList &sql)
{
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    d.setSql(sql);
}

// The title band with the options line under the title.
report::Page &Pagina(report::Report &relatorio, const QString &titulo, double largura)
{
    // The windows below place their first band at 80, so a taller title area here means moving
    // those positions too.
    report::Page &pagina = modelos::PaginaComTitulo(relatorio, report::paper::A4, report::Orientation::Portrait, titulo, largura);
    modelos::OpcoesNoTitulo(pagina, largura, 46, 26);
    return pagina;
}

// Changes a copy of the font and sets it back, then returns the same memo so that alignment or
// fill colour can be chained on the call.
report::Memo &Negrito(report::Memo &m)
{
    QFont f = m.font();
    f.setBold(true);
    m.setFont(f);
    return m;
}

// Builds the expression the report evaluates for a field: "frpCampos" and "CODOS" give
// [frpCampos."CODOS"]. The dataset name must be the one registered with the report, and the field
// name plain Latin-1.
QString TextoDoCampo(const QString &dataset, const char *campo)
{
    return QStringLiteral("[%1.\"%2\"]").arg(dataset, QLatin1String(campo));
}

}

using namespace relatorio_de_os;

// An empty result means "no choice" to the callers, whether the field is blank, holds only spaces
// or was never built.
QString TCodigoEDescricao::Texto() const
{
    return Codigo ? Codigo->text().trimmed() : QString();
}

// Looks the code up in the item data and returns the text beside it. An unknown code gives an
// empty text, so the options line then shows the code with nothing after its hyphen.
QString TCodigoEDescricao::TextoDaDescricao() const
{
    if (!Descricao)
        return {};
    // MatchFixedString compares the whole code without regard to case, so "ab" finds "AB" but "a"
    // does not.
    const int i = Descricao->findData(Texto(), Qt::UserRole, Qt::MatchFixedString);
    return i < 0 ? QString() : Descricao->itemText(i);
}

// Lays out one row of label, code and list, in columns 0, 1 and 2. The list comes back empty and
// unconnected: filling it and keeping it in step with the code is the caller's part. Both widgets
// belong to `pai`, and the returned pair only points to them.
TCodigoEDescricao MontarCodigoEDescricao(QWidget *pai, QGridLayout *caixa, int linha, const QString &rotulo, const char *codigo,
                                          const char *lista, const char *consulta, int tamanho)
{
    TCodigoEDescricao par;
    par.Codigo = new QLineEdit(pai);
    par.Codigo->setObjectName(QLatin1String(codigo));
    par.Codigo->setMaxLength(tamanho);
    par.Codigo->setProperty("MenuConsulta", QLatin1String(consulta));
    par.Descricao = new QComboBox(pai);
    par.Descricao->setObjectName(QLatin1String(lista));
    auto *l = new QLabel(rotulo, pai);
    l->setBuddy(par.Codigo);
    caixa->addWidget(l, linha, 0);
    caixa->addWidget(par.Codigo, linha, 1);
    caixa->addWidget(par.Descricao, linha, 2);
    return par;
}

// Expects the description in the first column and the code in the second; the code goes into the
// item data, where the lookups search for it. Each key of `valores` must name a parameter of the
// statement.
void PreencherDescricoes(QComboBox *lista, const QString &sql, const QVariantMap &valores)
{
    lista->clear();
    // Item 0 is the empty choice. The selection code falls back to index 0 for a blank or unknown
    // code, so this item has to stay first, also when there is no database.
    lista->addItem(QString());
    if (!ModuloDados)
        return;
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    // Values are bound before the open, since the statement runs with what the parameters hold at
    // that moment.
    for (auto i = valores.begin(); i != valores.end(); ++i)
        d.paramByName(i.key()).setValue(i.value());
    d.open();
    for (; !d.eof(); d.next())
        lista->addItem(d.field(0).asString().trimmed(), d.field(1).asString().trimmed());
}

// Brings the list in line with the code. The pair must be built already, because the list is used
// without a test for null.
void SelecionarDescricao(const TCodigoEDescricao &par)
{
    const QString texto = par.Texto();
    const int i = texto.isEmpty() ? -1 : par.Descricao->findData(texto, Qt::UserRole, Qt::MatchFixedString);
    par.Descricao->setCurrentIndex(i < 0 ? 0 : i);
}

// Lays out one line per row of the statement, with the request on the left half and the
// realisation on the right.
TRelatorioDeOSVisualizacao::TRelatorioDeOSVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioDeOSVisualizacao"));
    PrepararConsulta(Intervencoes, Linhas(kIntervencoes));
    // The name is freed before it is bound to this window's own dataset; the data band and the
    // field expressions below refer to the dataset by this name alone.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Intervencoes);
    Consultas << &Intervencoes;
    const double largura = 540;
    report::Page &pagina = Pagina(Relatorio, QStringLiteral("Relatório de OS"), largura);
    report::Band &cabecalho = pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, 80, largura, 28));
    cabecalho.setRepeatOnEveryPage(true);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 112, largura, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    // The two upper captions span the column pairs beneath them: 220 to 370 covers the request's
    // date and reading (292 + 78 = 370), and 380 to 530 covers the realisation's (452 + 78 = 530).
    // Move a column and its caption has to follow.
    Negrito(cabecalho.addMemo(QStringLiteral("CabSolicitacao"), QRectF(220, 0, 150, 12), QString::fromUtf8("Solicitação"))).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Negrito(cabecalho.addMemo(QStringLiteral("CabRealizacao"), QRectF(380, 0, 150, 12), QString::fromUtf8("Realização"))).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // One column of the table: `nome` completes the names of its two memos and must be unique and
    // unaccented, while `titulo` is the printed caption and may have accents.
    struct Coluna {
        const char *nome, *titulo, *campo;
        double x, largura;
        report::DisplayFormat formato;
        bool direita;
    };
    const report::DisplayFormat dia = report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy"));
    for (const Coluna &c : {Coluna{"OS", "OS", "CODOS", 0, 110, {}, false}, Coluna{"Equipamento", "Equipamento", "EQUIPAMENTO", 112, 100, {}, false},
                            Coluna{"DataSolic", "Data", "DATASOLIC", 220, 70, dia, false},
                            Coluna{"MarcSolic", "Marcação", "MARCSOLIC", 292, 78, report::DisplayFormat::number(QStringLiteral("#,##0")), true},
                            Coluna{"DataReal", "Data", "DATAREAL", 380, 70, dia, false},
                            Coluna{"MarcReal", "Marcação", "MARCREAL", 452, 78, report::DisplayFormat::number(QStringLiteral("#,##0.##")), true}}) {
        // The captions start at 14, under the upper ones that end at 12; 14 + 12 = 26 still fits
        // the band's height of 28.
        report::Memo &t = Negrito(cabecalho.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 14, c.largura, 12), QString::fromUtf8(c.titulo)));
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), TextoDoCampo(QStringLiteral("frpCampos"), c.campo));
        d.setDisplayFormat(c.formato);
        if (c.direita) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
}

// The statement yields a single row, so captions and values share one data band and no header band
// is needed.
TTotalizacaoDeOSPVisualizacao::TTotalizacaoDeOSPVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("TotalizacaoDeOSPVisualizacao"));
    PrepararConsulta(Intervencoes, Linhas(kTotais));
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Intervencoes);
    Consultas << &Intervencoes;
    const double largura = 540;
    report::Page &pagina = Pagina(Relatorio, QStringLiteral("Totalização De OS Preventiva"), largura);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 80, largura, 30));
    dados.setDataset(QStringLiteral("frpCampos"));
    // Three columns 90 wide at a step of 100: they start at 120, 220 and 320, and the last ends at
    // 410, inside the width of 540.
    double x = 120;
    // Each name serves as field, caption and part of the memo names, so it has to match an alias
    // in kTotais.
    for (const char *campo : {"Total", "Realizadas", "Pendentes"}) {
        Negrito(dados.addMemo(QStringLiteral("Cab") + QLatin1String(campo), QRectF(x, 0, 90, 12), QString::fromLatin1(campo))).setAlignment(Qt::AlignRight | Qt::AlignTop);
        dados.addMemo(QStringLiteral("Det") + QLatin1String(campo), QRectF(x, 14, 90, 12), TextoDoCampo(QStringLiteral("frpCampos"), campo))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        x += 100;
    }
}

// Groups the orders under their equipment, with the column captions printed in the group header
// and so repeated for each equipment.
TListagemDeOSLiberadasVisualizacao::TListagemDeOSLiberadasVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ListagemDeOSLiberadasVisualizacao"));
    PrepararConsulta(OrdemsDeServico, Linhas(kLiberadas));
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), OrdemsDeServico);
    Consultas << &OrdemsDeServico;
    const double largura = 540;
    report::Page &pagina = Pagina(Relatorio, QStringLiteral("Listagem de OS Liberadas"), largura);
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndEquipamento"), QRectF(0, 80, largura, 30));
    // A new group starts when this value changes from one row to the next. That relies on
    // kLiberadas ordering by Equipamento first; under another order the same equipment would head
    // several groups.
    grupo.setCondition(QStringLiteral("[frpCampos.\"Equipamento\"]"));
    Negrito(grupo.addMemo(QStringLiteral("GrpEquipamento"), QRectF(0, 0, largura, 13),
                          QStringLiteral("[frpCampos.\"Equipamento\"] - [frpCampos.\"Descricao\"]")))
        .setFillColor(modelos::kCinzaDasLinhasPares);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 114, largura, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    // Lets the band grow with the wrapped observation text, which is the one memo below with word
    // wrap on.
    dados.setStretch(true);
    struct Coluna {
        const char *nome, *titulo, *campo;
        double x, largura;
        report::DisplayFormat formato;
    };
    // HORAS is printed under the caption "Sequência" and without a format. The last column ends at
    // 464 + 76 = 540, the full width, so widening one column means narrowing another.
    for (const Coluna &c : {Coluna{"OS", "OS", "codos", 0, 100, {}},
                            Coluna{"Data", "Data", "datasolic", 102, 60, report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy"))},
                            Coluna{"Observacao", "Observação", "obs", 164, 226, {}}, Coluna{"Sequencia", "Sequência", "HORAS", 392, 70, {}},
                            Coluna{"Previsao", "Previsão", "MARCPREV", 464, 76, report::DisplayFormat::number(QStringLiteral("#,##0.##"))}}) {
        Negrito(grupo.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 16, c.largura, 12), QString::fromUtf8(c.titulo)));
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), TextoDoCampo(QStringLiteral("frpCampos"), c.campo));
        d.setDisplayFormat(c.formato);
        // Compares the unaccented `nome`, not the caption "Observação".
        if (QLatin1String(c.nome) == u"Observacao")
            d.setWordWrap(true);
    }
}

// Builds no options itself. The derived constructors call MontarOpcoes, then Inicializar, and
// RestaurarMemorias last.
TRelatorioDoPeriodoDeOS::TRelatorioDoPeriodoDeOS(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
}

// Creates the place, group and period options, with their defaults and their entries in Memoria.
// It must run before RestaurarMemorias, and before anything reads `Local`, `Grupo` or the two
// dates.
int TRelatorioDoPeriodoDeOS::MontarOpcoes()
{
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    auto *caixa = new QGridLayout;
    const auto codigoEDescricao = [&](TCodigoEDescricao &par, int linha, const QString &rotulo, const char *codigo, const char *lista,
                                      const char *consulta, const char *sql, int tamanho) {
        par = MontarCodigoEDescricao(pgnOpcoes, caixa, linha, rotulo, codigo, lista, consulta, tamanho);
        PreencherDescricoes(par.Descricao, QString::fromUtf8(sql));
        // Plain copies of the pointers, because the connected lambdas live on after this method
        // returns, when its by-reference captures are gone.
        QLineEdit *e = par.Codigo;
        QComboBox *c = par.Descricao;
        // the code leads while it has the focus, the list while it has
        connect(e, &QLineEdit::textChanged, this, [e, c] {
            // When the user picks from the list, the list writes the code and that lands here;
            // returning avoids selecting again, which could jump to another item with the same
            // code. With the focus on neither, the code still leads.
            if (!e->hasFocus() && c->hasFocus())
                return;
            const QString texto = e->text().trimmed();
            const int i = texto.isEmpty() ? -1 : c->findData(texto, Qt::UserRole, Qt::MatchFixedString);
            // A code still being typed usually matches nothing: with only "012" in the list, "01"
            // shows the empty item until the "2" is entered.
            c->setCurrentIndex(i < 0 ? 0 : i);
        });
        connect(c, &QComboBox::currentIndexChanged, this, [e, c](int i) {
            // Without this test, typing an incomplete code would move the list to item 0, and the
            // line below would then erase what was typed.
            if (!c->hasFocus())
                return;
            // Covers both -1, no selection, and 0, the empty item; either one clears the code.
            e->setText(i <= 0 ? QString() : c->itemData(i).toString());
        });
        // Restoring selects the list item explicitly rather than relying on textChanged, which is
        // not emitted when the text stays the same and is ignored while the list has the focus.
        Memoria.addText(QLatin1String(codigo) + QStringLiteral(".Text"), [e] { return e->text(); }, [e, c](const QString &s) {
            e->setText(s);
            const int i = s.trimmed().isEmpty() ? -1 : c->findData(s.trimmed(), Qt::UserRole, Qt::MatchFixedString);
            c->setCurrentIndex(i < 0 ? 0 : i);
        });
    };
    // The statement selects description first and code second, the order PreencherDescricoes reads
    // them in. The last argument limits the typed code to 3 characters, against 10 for the group.
    codigoEDescricao(Local, 0, QStringLiteral("Local"), "edtLocal", "cbxLocal", "TabelaLocalConsulta",
                     "select descloc, local from LOCAL order by descloc", 3);
    codigoEDescricao(Grupo, 1, QStringLiteral("Grupo"), "edtGrupo", "cbxGrupo", "TabelaGrupoConsulta",
                     "select descricao, codigo from GRUPOEQSM order by descricao", 10);

    auto *periodo = new QGroupBox(QString::fromUtf8("Período de solicitação"), pgnOpcoes);
    periodo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *lp = new QHBoxLayout(periodo);
    edtDataini = modelos::CampoDeData(periodo, QStringLiteral("edtDataini"));
    edtDatafim = modelos::CampoDeData(periodo, QStringLiteral("edtDatafim"));
    // The server's date sets the default period when there is a database, so a wrong clock on the
    // workstation does not shift it.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // The period starts as the current month up to today: opened on 17 March, it runs from 1 to 17
    // March.
    edtDataini->setDate(PrimeiroDiaDoMes(hoje));
    edtDatafim->setDate(hoje);
    lp->addWidget(new QLabel(QStringLiteral("De:"), periodo));
    lp->addWidget(edtDataini);
    lp->addWidget(new QLabel(QString::fromUtf8("até:"), periodo));
    lp->addWidget(edtDatafim);
    caixa->addWidget(periodo, 2, 0, 1, 3);
    for (QDateEdit *d : {edtDataini, edtDatafim})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &s) {
            // A saved text that is not a valid ISO date is ignored and the default stays.
            if (const QDate v = QDate::fromString(s, Qt::ISODate); v.isValid())
                d->setDate(v);
        });
    // These options take row 4 of the page's grid; TRelatorioDeOS adds its own in row 5, so the
    // two must not collide.
    if (grade)
        grade->addLayout(caixa, 4, 0, 1, 2);
    return 3;
}

QString TRelatorioDoPeriodoDeOS::DescricaoDasOpcoes()
{
    const QString espaco(7, u' ');
    const QString local = Local.Texto().isEmpty() ? QStringLiteral("Local: Todas")
                                                   : QStringLiteral("Local: ") + Local.Texto() + u'-' + Local.TextoDaDescricao();
    const QString grupo = Grupo.Texto().isEmpty() ? QStringLiteral("Grupo de Equipamento: Todos")
                                                   : QStringLiteral("Grupo de Equipamento: ") + Grupo.Texto() + u'-' + Grupo.TextoDaDescricao();
    const QString linha = !Local.Texto().isEmpty() && !Grupo.Texto().isEmpty() ? grupo + espaco + local : local + espaco + grupo;
    return QString::fromUtf8("Período: ") + edtDataini->date().toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" até ")
           + edtDatafim->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\r\n") + linha;
}

// Adds a condition just for the options filled in, so both blank gives an empty list. The place is
// tested on OSINTERNASM by its full name, which the statement must therefore not alias; the
// group's column depends on the joins and comes from the caller. Typed values travel as
// parameters, not as SQL text.
QStringList TRelatorioDoPeriodoDeOS::CondicoesDoLocalEGrupo(const QString &colunaDoGrupo) const
{
    QStringList c;
    if (!Local.Texto().isEmpty())
        c << QStringLiteral("OSINTERNASM.Local = :Local");
    if (!Grupo.Texto().isEmpty())
        c << colunaDoGrupo + QStringLiteral(" = :Grupo");
    return c;
}

// Puts the conditions at the mark, whatever its case, each preceded by "and": the list {A, B}
// becomes " and A and B". An empty list returns the statement unchanged.
QString TRelatorioDoPeriodoDeOS::AplicarNaMarca(const QString &sql, const QStringList &condicoes)
{
    if (condicoes.isEmpty())
        return sql;
    QString r = sql;
    r.replace(QRegularExpression(QStringLiteral("/\\*where\\*/"), QRegularExpression::CaseInsensitiveOption), QStringLiteral(" and ") + condicoes.join(QStringLiteral(" and ")));
    return r;
}

// Has to run after AplicarFiltroNaQueryPrincipal, which decides whether :Local and :Grupo are in
// the statement at all. Hence each parameter is looked up first and skipped when absent.
void TRelatorioDoPeriodoDeOS::PassarParametros()
{
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    for (db::Dataset *d : tela->DataSets()) {
        // The statements test >= :DataIni and < :DataFim. For 01/03 to 31/03 the values are 01/03
        // 00:00 and 01/04 00:00, so an order requested on 31/03 at 18:00 is counted.
        if (db::Param *p = d->params().find(QStringLiteral("DataIni")))
            p->setValue(QDateTime(edtDataini->date(), QTime(0, 0)));
        // the last day whole
        if (db::Param *p = d->params().find(QStringLiteral("DataFim")))
            p->setValue(QDateTime(edtDatafim->date().addDays(1), QTime(0, 0)));
        if (db::Param *p = d->params().find(QStringLiteral("Local")))
            p->setValue(Local.Texto());
        if (db::Param *p = d->params().find(QStringLiteral("Grupo")))
            p->setValue(Grupo.Texto());
    }
}

// The column list and the options are prepared before Inicializar, and the saved choices are
// applied once everything is built.
TRelatorioDeOS::TRelatorioDeOS(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioDoPeriodoDeOS(dono, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioDeOS"));
    setWindowTitle(QStringLiteral("Relatório de OS"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // The statement ends in "where 1=0", so opening it brings the columns without reading a single
    // order.
    Campos.setSql(Linhas(kCamposDoRelatorio));
    if (ModuloDados)
        Campos.open();
    MontarOpcoes();
    auto *caixa = new QGridLayout;
    cbxImprimir = new QComboBox(pgnOpcoes);
    cbxImprimir->setObjectName(QStringLiteral("cbxImprimir"));
    // The position carries the meaning: AplicarFiltroNaQueryPrincipal tests index 1 for pending
    // and 2 for done, and Memoria saves the index. Reordering the items would change the condition
    // and the meaning of saved choices.
    cbxImprimir->addItems({QStringLiteral("Todas"), QStringLiteral("Pendentes"), QStringLiteral("Realizadas")});
    cbxTipo = new QComboBox(pgnOpcoes);
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    // Here too the index counts: 1 is preventive and 2 corrective, with 0 adding no condition.
    cbxTipo->addItems({QStringLiteral("Todas"), QStringLiteral("Preventiva"), QStringLiteral("Corretiva")});
    int linha = 0;
    for (const auto &[rotulo, lista] : {std::pair{QString::fromUtf8("Imprimir intervenções"), cbxImprimir}, std::pair{QStringLiteral("Tipo de OS"), cbxTipo}}) {
        auto *l = new QLabel(rotulo, pgnOpcoes);
        l->setBuddy(lista);
        caixa->addWidget(l, linha, 0);
        caixa->addWidget(lista, linha++, 1);
        // An ordinary variable for the lambdas to capture, since a structured binding cannot be
        // captured before C++20.
        QComboBox *c = lista;
        Memoria.addText(c->objectName() + QStringLiteral(".ItemIndex"), [c] { return QString::number(c->currentIndex()); }, [c](const QString &s) {
            bool ok = false;
            const int i = s.toInt(&ok);
            // Saved text that is no number, or an index beyond the list such as 7 of 3 items,
            // leaves the current choice as it is.
            if (ok && i >= 0 && i < c->count())
                c->setCurrentIndex(i);
        });
    }
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(caixa, 5, 0, 1, 2);
    Inicializar();
    RestaurarMemorias();
}

// The type has to be the one AplicarFiltroNaQueryPrincipal and PassarParametros cast to; with
// another, both casts give null and the query would keep its unfiltered text.
TVisualizacaoDeRelatorio *TRelatorioDeOS::CriarTelaDeVisualizacao()
{
    return new TRelatorioDeOSVisualizacao(ui::mainWindow());
}

// Starts from the constant statement each time, so the conditions of an earlier run do not pile up
// in the text.
void TRelatorioDeOS::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TRelatorioDeOSVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // MODELOSM comes in by an outer join, so once a group is chosen, orders whose vehicle has no
    // matching model drop out: their group is null and equals nothing.
    QStringList c = CondicoesDoLocalEGrupo(QStringLiteral("MODELOSM.grupo"));
    // 'S' from the database function means the order is still open, which is what "Pendentes" asks
    // for; 'N' is a finished one.
    if (cbxImprimir->currentIndex() == 1)
        c << QStringLiteral("dbo.VerificaSeOSEstaAberta(OSINTERNASM.numos) = 'S'");
    else if (cbxImprimir->currentIndex() == 2)
        c << QStringLiteral("dbo.VerificaSeOSEstaAberta(OSINTERNASM.numos) = 'N'");
    // by the service kind, so the correctives the generation makes count as correctives
    if (cbxTipo->currentIndex() == 1)
        c << QStringLiteral("OSINTERNASM.TIPOSV = 'P'");
    else if (cbxTipo->currentIndex() == 2)
        c << QStringLiteral("OSINTERNASM.TIPOSV = 'C'");
    // The filter's values are kept in a member because they are needed again later, in
    // PassarParametros, when the statement has been set.
    intervencoes::CondicaoDoFiltro(*this, c, valoresDoFiltro_);
    db::Dataset &q = tela->Intervencoes;
    q.close();
    q.setSql(AplicarNaMarca(Linhas(kIntervencoes).join(u'\n'), c));
}

// The base fills period, place and group first. The filter then adds just its values, as its
// conditions are already part of the statement.
void TRelatorioDeOS::PassarParametros()
{
    TRelatorioDoPeriodoDeOS::PassarParametros();
    if (auto *tela = qobject_cast<TRelatorioDeOSVisualizacao *>(ObterTelaDeVisualizacao()); tela && !valoresDoFiltro_.isEmpty())
        PassarValoresDoFiltro(tela->Intervencoes, TCondicaoParametrizada{QString(), valoresDoFiltro_});
}

TTotalizacaoDeOSP::TTotalizacaoDeOSP(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioDoPeriodoDeOS(dono, std::move(solicitante))
{
    setObjectName(QStringLiteral("TotalizacaoDeOSP"));
    setWindowTitle(QStringLiteral("Totalização De OS Preventiva"));
    MontarOpcoes();
    Inicializar();
    // no free filter and no order: the totals are of the period, place and group
    const QList<QWidget *> livres{clbCampos, lblOrdem, memFiltro, btnFiltro, cbxIgnorarFiltro};
    for (QWidget *w : livres)
        w->hide();
    // The label is reached by its object name, and the test allows for a page that has none.
    if (QWidget *l = pgnOpcoes->findChild<QLabel *>(QStringLiteral("lblFiltro")))
        l->hide();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TTotalizacaoDeOSP::CriarTelaDeVisualizacao()
{
    return new TTotalizacaoDeOSPVisualizacao(ui::mainWindow());
}

// The group is tested on EQUIPAMENTOS, the table kTotais joins; MODELOSM is not part of that
// statement. The parameters are filled by the base version of PassarParametros.
void TTotalizacaoDeOSP::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TTotalizacaoDeOSPVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    tela->Intervencoes.close();
    tela->Intervencoes.setSql(AplicarNaMarca(Linhas(kTotais).join(u'\n'), CondicoesDoLocalEGrupo(QStringLiteral("EQUIPAMENTOS.grupo"))));
}

// Derives straight from TRelatorioFrp, as this listing has no period, place or group to offer.
TListagemDeOSLiberadas::TListagemDeOSLiberadas(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemDeOSLiberadas"));
    setWindowTitle(QStringLiteral("Listagem de OS Liberadas"));
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        QStringList sql = Linhas(kLiberadas);
        // Turns the mark into a condition that is never true, so the open below yields the columns
        // and no rows. The mark follows the derived table, outside its where clause, so the
        // replacement needs its own "where". This search is case-sensitive and matches the
        // capitals in kLiberadas.
        sql.replaceInStrings(QStringLiteral("/*WHERE*/"), QStringLiteral("where 1=0"));
        Campos.setSql(sql);
        Campos.open();
        // the service's columns are printed, not filtered on
        for (const char *campo : {"HORAS", "MARCPREV"})
            if (db::Field *f = Campos.findField(QLatin1String(campo)))
                f->setVisible(false);
    }
    Inicializar();
    // the listing keeps its own order
    clbCampos->hide();
    lblOrdem->hide();
}

TVisualizacaoDeRelatorio *TListagemDeOSLiberadas::CriarTelaDeVisualizacao()
{
    return new TListagemDeOSLiberadasVisualizacao(ui::mainWindow());
}

// The form gets the main window as its parent and takes over the requester, leaving the caller's
// pointer empty. The two functions below do the same for their forms.
void AbrirRelatorioDeOS(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDeOS(ui::mainWindow(), std::move(solicitante)));
}

void AbrirTotalizacaoDeOSP(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TTotalizacaoDeOSP(ui::mainWindow(), std::move(solicitante)));
}

void AbrirListagemDeOSLiberadas(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeOSLiberadas(ui::mainWindow(), std::move(solicitante)));
}
