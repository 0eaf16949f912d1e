/*
 * Builds fifteen tyre reports out of one table: each row of Relatorios() carries a report's names,
 * statement, columns and option flags, and two classes read it. TRelatorioDePneus makes the option
 * controls the flags ask for, fills the marks in the statement and binds its parameters.
 * TRelatorioDePneusVisualizacao lays out the page from the column list and holds the datasets. On
 * a run the filter step must come before PassarParametros, which binds to the statement just set
 * and also shows or hides bands and charts by their names. Both classes find the report by its
 * Membro value.
 */
#include "fleet/pneus/relatorios/RelatoriosDePneus.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace relatorios_de_pneus {

// Whole descriptions for the two- and three-letter position codes. The same letters can mean
// something else in SufixosDaPosicao: "DE" is "Direção esquerda" here, but the right side when it
// ends a four-letter code. DescricaoDoEixo picks the table by the length of the code.
const std::array<TPalavra, 15> &PosicoesPorExtenso()
{
    static const std::array<TPalavra, 15> p{{
        {"DD", "Direção direita"},
        {"DE", "Direção esquerda"},
        {"TD", "Tração direita"},
        {"TE", "Tração esquerda"},
        {"ST", "Estepe"},
        {"DDE", "Direção direita externa"},
        {"DDI", "Direção direita interna"},
        {"DEE", "Direção esquerda externa"},
        {"DEI", "Direção esquerda interna"},
        {"D2E", "Direção 2 esquerda"},
        {"D2D", "Direção 2 direita"},
        {"TDE", "Tração direita externa"},
        {"TEI", "Tração esquerda interna"},
        {"TDI", "Tração direita interna"},
        {"TEE", "Tração esquerda externa"},
    }};
    return p;
}

// First half of a four-letter position code. The text is joined directly to one of
// SufixosDaPosicao, which brings its own leading space.
const std::array<TPalavra, 10> &PrefixosDaPosicao()
{
    static const std::array<TPalavra, 10> p{{
        {"L1", "1º Eixo L"},
        {"L2", "2º Eixo L"},
        {"L3", "3º Eixo L"},
        {"L4", "4º Eixo L"},
        {"L5", "5º Eixo L"},
        {"L6", "6º Eixo L"},
        {"L7", "7º Eixo L"},
        {"L8", "8º Eixo L"},
        {"TK", "Tração Truck"},
        {"ST", "Estepe"},
    }};
    return p;
}

// Second half of a four-letter code. The leading spaces are part of the join: "L3" with "EI" reads
// "3º Eixo L esquerda". DE, DI and DD share one text, so L1DE and L1DI print the same description
// and only the code printed beside it tells them apart.
const std::array<TPalavra, 7> &SufixosDaPosicao()
{
    static const std::array<TPalavra, 7> s{{
        {"DE", " direita"},
        {"DI", " direita"},
        {"DD", " direita"},
        {"EE", " esquerda"},
        {"EI", " esquerda"},
        {"P1", " 1"},
        {"P2", " 2"},
    }};
    return s;
}

namespace {

// Linear search that ignores case and returns an empty string for a code not in the table. The
// codes are plain ASCII and compared as Latin-1, while the texts have accents and must be read as
// UTF-8.
template <std::size_t N>
QString Palavra(const std::array<TPalavra, N> &tabela, const QString &codigo)
{
    for (const TPalavra &p : tabela)
        if (codigo.compare(QLatin1String(p.codigo), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(p.texto);
    return {};
}

}

// The trimmed length decides the reading: two or three letters are looked up whole, four are split
// in two halves, and any other length, including an empty position, gives an empty text. So "ST"
// is "Estepe" from the first table and "STP1" is "Estepe 1" from the halves.
QString DescricaoDoEixo(const QString &posicao)
{
    const QString p = posicao.trimmed();
    if (p.size() == 2 || p.size() == 3)
        return Palavra(PosicoesPorExtenso(), p);
    // A known axle with an unknown ending keeps the axle alone: "L2XX" gives "2º Eixo L".
    if (p.size() == 4) {
        const QString eixo = Palavra(PrefixosDaPosicao(), p.left(2));
        // a side of no known axle describes nothing
        return eixo.isEmpty() ? QString() : eixo + Palavra(SufixosDaPosicao(), p.right(2));
    }
    return {};
}

// Each row holds the check box's object name, its caption and the status text compared in SQL.
// Caption and status may differ, as "Em Estoque" and "Estoque" do. The order matters: box i in
// cbxSituacoes is matched with row i here, so rows and boxes must keep the same order and number.
const std::array<TSituacaoDaDistribuicao, 6> &SituacoesDaDistribuicao()
{
    static const std::array<TSituacaoDaDistribuicao, 6> s{{
        {"cbxEstoque", "Em Estoque", "Estoque"},
        {"cbxVeiculo", "Veículo", "Veículo"},
        {"cbxConserto", "Conserto", "Conserto"},
        {"cbxRecapagem", "Recapagem", "Recapagem"},
        {"cbxSucata", "Sucata", "Sucata"},
        {"cbxBaixado", "Baixado", "Baixado"},
    }};
    return s;
}

// One row per key of the cost per km reports: the select expression with its alias, the alias list
// used again in the outer select and group by, the label of the group heading, the sort order and
// the printed title. Relatorios() pairs object names and captions with these rows by index, so a
// reordering here has to be repeated there. The coalesce calls in the sort order make null and
// empty keys sort together.
const std::array<TChaveDoCusto, 4> &ChavesDoCustoPorKm()
{
    static const std::array<TChaveDoCusto, 4> c{{
        {Membro::Borracha, "p.Borracha as Borracha", "p.Borracha", "Borracha", "Borracha: ", "coalesce(Borracha, ''), coalesce(Eixo, ''), coalesce([Dimensão], ''), coalesce(Modelo, '')",
         "Análise de Borracha e Custo/Km - Sintético"},
        {Membro::Carcaca, "coalesce(p.Marca, r.MARCA) as Marca", "coalesce(p.Marca, r.MARCA)", "Marca", "Carcaça: ",
         "coalesce(Eixo, ''), coalesce([Dimensão], ''), coalesce(Marca, ''), coalesce(Modelo, '')", "Análise de Carcaça e Custo/Km - Sintético"},
        {Membro::Desenho, "p.Desenho as Desenho", "p.Desenho", "Desenho", "Desenho: ", "coalesce(Desenho, ''), coalesce(Eixo, ''), coalesce([Dimensão], ''), coalesce(Modelo, '')",
         "Análise de Desenho e Custo/Km - Sintético"},
        {Membro::Recapador, "d.FORNECEDOR as Recapador, c.NOMECAD as Nome", "d.FORNECEDOR, c.NOMECAD", "Recapador, Nome", "Recapador: ",
         "coalesce(Nome, ''), coalesce(Eixo, ''), coalesce([Dimensão], ''), coalesce(Modelo, '')", "Análise de Recapador e Custo/Km - Sintético"},
    }};
    return c;
}

namespace {

// Falls back to the first row for a member that is not a cost key; the statement builder is called
// here with members taken from that same table.
const TChaveDoCusto &ChaveDoCusto(Membro m)
{
    for (const TChaveDoCusto &c : ChavesDoCustoPorKm())
        if (c.membro == m)
            return c;
    return ChavesDoCustoPorKm().front();
}

// The situation of each tyre, read once per tyre.
const char *const kSituacaoDoPneu = "(select ID_Pneu, dbo.ObterStatusPneu(ID_Pneu) as StatusDoPneu, dbo.ObterUltPneuHis(ID_Pneu) as UltimoHis from PNEU)";

// The value of the note item a tyre's history links first (its purchase, as the entry links it).
const char *const kItemDoPneu =
    " left join DOCPAGIT it on it.ID_ITEM = (select hi.ID_DOCPAGIT from PneuHis hi where hi.ID_PneuHis ="
    " (select min(h2.ID_PneuHis) from PneuHis h2 where h2.ID_Pneu = p.ID_Pneu and h2.ID_DOCPAGIT is not null))";

// Prefix and position are shown only while the tyre's status is 'Veículo', so a tyre that has left
// its vehicle does not print an old place. The location follows the same rule: the vehicle's own,
// or the stock place if the vehicle has none, and the stock place for any other status. An empty
// :Filial or :Local switches its test off. The order starts with Filial because the page groups by
// it, and a group header needs its rows together.
QString Listagem()
{
    return QStringLiteral(
               "select * from (select x.*, l.DESCLOC as DescLoc, l.FILIAL as Filial, f.DESCFIL as DESCFIL from ("
               "select p.ID_Pneu as Id_Pneu, p.[Código] as [Código], st.StatusDoPneu as [Situação],"
               " case when st.StatusDoPneu = 'Veículo' then e.PREFIXO end as Prefixo,"
               " case when st.StatusDoPneu = 'Veículo' then p.[Posição] end as [Posição],"
               " p.Estado as Estado, p.Sulco as Sulco, p.Borracha as Borracha, p.Desenho as Desenho, p.[Série] as [Série],"
               " coalesce(p.Marca, r.MARCA) as Marca, coalesce(p.Modelo, r.Modelo) as Modelo, r.[Dimensão] as [Dimensão], p.OBS as OBS,"
               " p.Acumulado as Acumulado,"
               " case when st.StatusDoPneu = 'Veículo' then coalesce(v.Local, p.LocalDeEstoque) else p.LocalDeEstoque end as Local"
               " from PNEU p inner join %1 st on st.ID_Pneu = p.ID_Pneu left join REF r on r.NUMREF = p.NUMREF"
               " left join [Veículo] v on v.[Veículo] = p.[Veículo] left join EQUIPSM e on e.[Veículo] = p.[Veículo]) x"
               " left join LOCAL l on l.LOCAL = x.Local left join FILIAL f on f.FILIAL = l.FILIAL"
               " where (coalesce(:Filial, '') = '' or l.FILIAL = :Filial) and (coalesce(:Local, '') = '' or x.Local = :Local)) t\n"
               "/*where*/\norder by coalesce(Filial, ''), coalesce(Local, ''), coalesce(Prefixo, ''), coalesce([Posição], ''), [Código]")
        .arg(QLatin1String(kSituacaoDoPneu));
}

// Shared by the stock, scrap and repair/retreading lists, which differ in the condition put at the
// "situacao" mark. That mark has to be filled before the statement runs, since a bare "where" is
// not valid SQL; the "where" mark can stay empty, being just an SQL comment. DataEnt and Motivo
// come from the tyre's latest history row, and the left join keeps a tyre that has none.
QString ListaDaSituacao()
{
    return QStringLiteral(
               "select * from (select p.[Código] as [Código], r.[Dimensão] as [Dimensão], coalesce(p.Marca, r.MARCA) as Marca, p.ID_Pneu as Id_Pneu,"
               " h.[Data] as DataEnt, p.Acumulado as Acumulado, p.Estado as Estado, st.StatusDoPneu as [Situação], h.[Histórico] as Motivo,"
               " p.LocalDeEstoque as Local, l.DESCLOC as DescLoc, l.FILIAL as Filial"
               " from PNEU p inner join %1 st on st.ID_Pneu = p.ID_Pneu left join REF r on r.NUMREF = p.NUMREF"
               " left join PneuHis h on h.ID_PneuHis = st.UltimoHis left join LOCAL l on l.LOCAL = p.LocalDeEstoque\n"
               "where /*situacao*/\n) t\n/*where*/\norder by coalesce([Dimensão], ''), DataEnt, coalesce(Marca, '')")
        .arg(QLatin1String(kSituacaoDoPneu));
}

// Lists vehicles with fewer tyres mounted than QtdePneus. The two totals are subqueries over the
// whole branch or place, so they repeat on each row and also count complete vehicles, and the
// operator's filter does not change them. With 200 tyres expected and 180 mounted, Percentual is
// 100.0 * 180 / 200 = 90; the case avoids a division by zero. :Filial has no "empty means all"
// escape here, which is why the options window insists on it.
const char *const kFaltandoPneu =
    "select t.*, case when t.PneusTotais > 0 then 100.0 * t.PneusAplicadosTotais / t.PneusTotais else 0 end as Percentual from ("
    "select e.PREFIXO as Prefixo, v.[Descrição] as [Descrição], v.QtdePneus as [Total de pneus], coalesce(m.Qtde, 0) as [Qtde Aplicada],"
    " v.MODELO as Modelo, v.Local as Local, l.FILIAL as Filial,"
    " (select sum(coalesce(v2.QtdePneus, 0)) from [Veículo] v2 inner join LOCAL l2 on l2.LOCAL = v2.Local"
    "  where l2.FILIAL = :Filial and (coalesce(:Local, '') = '' or l2.LOCAL = :Local)) as PneusTotais,"
    " (select count(*) from PNEU p2 inner join [Veículo] v3 on v3.[Veículo] = p2.[Veículo] inner join LOCAL l3 on l3.LOCAL = v3.Local"
    "  where l3.FILIAL = :Filial and (coalesce(:Local, '') = '' or l3.LOCAL = :Local)) as PneusAplicadosTotais"
    " from [Veículo] v inner join EQUIPSM e on e.[Veículo] = v.[Veículo] inner join LOCAL l on l.LOCAL = v.Local"
    " left join (select [Veículo], count(*) as Qtde from PNEU where [Veículo] is not null group by [Veículo]) m on m.[Veículo] = v.[Veículo]"
    " where v.QtdePneus > 0 and coalesce(m.Qtde, 0) < v.QtdePneus and l.FILIAL = :Filial and (coalesce(:Local, '') = '' or l.LOCAL = :Local)) t\n"
    "/*where*/\norder by t.Prefixo";

// Tyres of tyre products whose situation is one of the ticked ones.
const char *const kPorMarca =
    "select Marca, sum(Qtde) as Quantidade from (select coalesce(p.Marca, r.MARCA) as Marca, count(*) as Qtde"
    " from PNEU p inner join REF r on r.NUMREF = p.NUMREF\n"
    "where dbo.ObterStatusPneu(p.ID_Pneu) in (/*situacoes*/)\n"
    " group by p.NUMREF, coalesce(p.Marca, r.MARCA)) t group by Marca order by coalesce(Marca, '')";
// The statements with charts return the label first and the number second, the order in which the
// page's column list hands them to the chart. The "situacoes" mark sits inside an "in (...)" and
// needs at least one quoted value.
const char *const kPorDimensao =
    "select r.[Dimensão] as [Dimensão], count(*) as Quantidade from PNEU p inner join REF r on r.NUMREF = p.NUMREF\n"
    "where dbo.ObterStatusPneu(p.ID_Pneu) in (/*situacoes*/)\n"
    " group by r.[Dimensão] order by coalesce(r.[Dimensão], '')";
// The label is put together in the inner select so the outer one can group by it. A missing
// dimension or construction becomes an empty text; without the coalesce a null on either side
// would make the whole label null.
const char *const kPorDimensaoETipo =
    "select [CONSTRUÇÃO], count(*) as Quantidade from (select coalesce(r.[Dimensão], '') + ' ' + coalesce(r.[Construção], '') as [CONSTRUÇÃO]"
    " from PNEU p inner join REF r on r.NUMREF = p.NUMREF\n"
    "where dbo.ObterStatusPneu(p.ID_Pneu) in (/*situacoes*/)\n"
    ") t group by [CONSTRUÇÃO] order by [CONSTRUÇÃO]";

// Adds up the cost per km of the single tyres, which is not the total cost over the total km. A
// tyre of 1200 with 60000 km gives 0.02 and one of 900 with 30000 km gives 0.03, so their model
// shows 0.05. A tyre without km is divided by 1 and enters with its full value; one without a
// linked note item has a null value, which sum ignores. The factor 1.0 keeps the fraction if both
// columns are integers.
QString CustoDeReposicao()
{
    return QStringLiteral(
               "select coalesce(Marca, '') + ' ' + coalesce(Modelo, '') as [Descrição], sum(Valor) as Valor from ("
               "select coalesce(p.Marca, r.MARCA) as Marca, coalesce(p.Modelo, r.Modelo) as Modelo,"
               " 1.0 * it.VALOR / case when coalesce(p.Acumulado, 0) = 0 then 1 else p.Acumulado end as Valor"
               " from PNEU p inner join REF r on r.NUMREF = p.NUMREF%1"
               " where r.e_Pneu = 'S' and r.[Dimensão] = :Dimensao and (p.[Situação] = 'Sucata' or p.Estado <> 'Novo')) t"
               " group by Marca, Modelo order by coalesce(Marca, ''), coalesce(Modelo, '')")
        .arg(QLatin1String(kItemDoPneu));
}

// One row per mounted tyre, with the vehicle's figures repeated on each; a vehicle without tyres
// still gives one row, with empty code and position. Spares count as expected: 10 tyres and 2
// spares against 9 mounted give Previsto 12 and Diferença 3, and more tyres than expected give a
// negative number. Modelo and Prefixo lead the order so that the rows of a vehicle stay together
// for the group header.
const char *const kBalanco =
    "select * from (select v.MODELO as Modelo, v.[Veículo] as [Veículo], e.PREFIXO as Prefixo, v.[Situação] as [Situação],"
    " coalesce(v.QtdePneus, 0) + coalesce(v.QtdeEstepes, 0) as Previsto, coalesce(m.Qtde, 0) as Existentes,"
    " coalesce(v.QtdePneus, 0) + coalesce(v.QtdeEstepes, 0) - coalesce(m.Qtde, 0) as [Diferença],"
    " p.[Código] as [Código], p.[Posição] as [Posição], v.Local as Local, l.FILIAL as Filial"
    " from [Veículo] v inner join EQUIPSM e on e.[Veículo] = v.[Veículo] left join LOCAL l on l.LOCAL = v.Local"
    " left join (select [Veículo], count(*) as Qtde from PNEU where [Veículo] is not null group by [Veículo]) m on m.[Veículo] = v.[Veículo]"
    " left join PNEU p on p.[Veículo] = v.[Veículo]"
    " where coalesce(v.QtdePneus, 0) + coalesce(v.QtdeEstepes, 0) > 0"
    " and (coalesce(:Filial, '') = '' or l.FILIAL = :Filial) and (coalesce(:Local, '') = '' or v.Local = :Local)) t\n"
    "/*where*/\norder by coalesce(Modelo, ''), Prefixo, coalesce([Código], ''), coalesce([Posição], '')";

// Cost per km of scrapped tyres as total cost over total km, unlike CustoDeReposicao, which adds
// quotients. Two tyres costing 1000 and 800 with 50000 and 40000 km give 1800 / 90000 = 0.02. A
// group without km shows 0 instead of dividing by zero. A null or empty Estatística counts like
// 'S', so only tyres marked with another value stay out.
QString AnaliseFinanceira()
{
    return QStringLiteral(
               "select * from (select [Dimensão], Tipo, Marca, count(*) as Qtde, sum(Acumulado) as Acumulado, sum(Custo) as [Custo unitário],"
               " case when sum(Acumulado) = 0 then 0 else 1.0 * coalesce(sum(Custo), 0) / sum(Acumulado) end as CustoKM from ("
               "select r.[Dimensão] as [Dimensão], r.[Construção] as Tipo, coalesce(p.Marca, r.MARCA) as Marca, coalesce(p.Acumulado, 0) as Acumulado,"
               " it.VALOR as Custo from PNEU p inner join REF r on r.NUMREF = p.NUMREF%1"
               " where p.[Situação] = 'Sucata' and (p.[Estatística] is null or p.[Estatística] in ('S', ''))) x"
               " group by [Dimensão], Tipo, Marca) t\n/*where*/\norder by coalesce([Dimensão], ''), coalesce(Tipo, ''), coalesce(Marca, '')")
        .arg(QLatin1String(kItemDoPneu));
}

}

// Writes the statement of a cost per km report in three layers. The innermost, x, has one row per
// history entry with its km, its value and the dates of the four retreadings; g groups by key,
// axle, dimension and model and sums each life into its own columns; t adds the ratios and is
// where the filter applies. The output names, from Qtde1 to Média4, are the ones the column list
// in Relatorios() uses.
QString CustoPorKmPorVida(Membro m)
{
    const TChaveDoCusto &c = ChaveDoCusto(m);
    const bool recapador = m == Membro::Recapador;
    QStringList somas, calculos;
    // Each pass adds one life's sums and ratios. For n = 2 and a key other than the retreader, the
    // test becomes "[Data] > R1 and (R2 is null or [Data] < R2)". If R1 is null the first
    // comparison is unknown, so a tyre that was not retreaded counts in the first life alone. An
    // entry dated exactly R1 falls in neither the first nor the second.
    for (int n = 1; n <= 4; ++n) {
        QString vida;
        if (recapador) {
            // the rows of the retreading itself; in the fourth life only those with a note
            vida = QStringLiteral("h.[Data] = R%1").arg(n);
            if (n == 4)
                vida += QStringLiteral(" and Item is not null");
        } else {
            // between two retreadings, both bounds strict; a retreading not yet made bounds nothing
            vida = n == 1 ? QStringLiteral("(R1 is null or h.[Data] < R1)") : QStringLiteral("h.[Data] > R%1 and (R%2 is null or h.[Data] < R%2)").arg(n - 1).arg(n);
        }
        // The sums are computed outside x, where the alias h no longer exists and the column is
        // plain [Data].
        vida.replace(QStringLiteral("h.[Data]"), QStringLiteral("[Data]"));
        // The first arg replaces the three %1 marks with the life's test, the second puts the
        // number in the column names. The test has to be complete by then: a %2 still in it would
        // be replaced too.
        somas << QStringLiteral("sum(case when %1 then 1 else 0 end) as Qtde%2, sum(case when %1 then Km else 0 end) as Acumulado%2,"
                                " sum(case when %1 then Valor else 0 end) as Valor%2")
                     .arg(vida)
                     .arg(n);
        // Both ratios give 0 when there is nothing to divide by. With Valor2 = 600, Acumulado2 =
        // 30000 and Qtde2 = 3, ValorPorKm2 is 0.02 and Média2 is 10000 km per history entry.
        calculos << QStringLiteral("case when Acumulado%1 > 0 then 1.0 * Valor%1 / Acumulado%1 else 0 end as ValorPorKm%1,"
                                   " case when Qtde%1 > 0 then 1.0 * Acumulado%1 / Qtde%1 else 0 end as [Média%1]")
                        .arg(n);
    }
    // The alias list fits both the select and the group by, being bare names: the retreader's key
    // is "Recapador, Nome", two columns at once. The five pieces below go in through a single arg
    // call, which does not look for marks in the text it has just inserted. Groups without entries
    // in any of the four lives are dropped.
    const QString chave = QString::fromUtf8(c.chave);
    return QStringLiteral("select * from (select g.*, %1 from (select %2, Eixo, [Dimensão], Modelo, %3 from ("
                          "select %4, h.Eixo as Eixo, r.[Dimensão] as [Dimensão], coalesce(p.Modelo, r.Modelo) as Modelo, h.[Data] as [Data],"
                          " coalesce(dbo.ObterProximoAcumuladoPneuHis(h.ID_PneuHis), 0) - coalesce(h.Acumulado, 0) as Km,"
                          " coalesce(it.VALOR, 0) as Valor, it.ID_ITEM as Item,"
                          " dbo.ObterDataRecapagem(p.ID_Pneu, 1) as R1, dbo.ObterDataRecapagem(p.ID_Pneu, 2) as R2,"
                          " dbo.ObterDataRecapagem(p.ID_Pneu, 3) as R3, dbo.ObterDataRecapagem(p.ID_Pneu, 4) as R4"
                          " from PNEU p inner join REF r on r.NUMREF = p.NUMREF inner join PneuHis h on h.ID_Pneu = p.ID_Pneu"
                          " left join DOCPAGIT it on it.ID_ITEM = h.ID_DOCPAGIT left join DOCPAG d on d.NUMINT = it.NUMINT"
                          " left join CADASTRO c on c.NUMCAD = d.FORNECEDOR) x"
                          " group by %2, Eixo, [Dimensão], Modelo) g"
                          " where g.Qtde1 + g.Qtde2 + g.Qtde3 + g.Qtde4 > 0) t\n/*where*/\norder by %5")
        .arg(calculos.join(QStringLiteral(", ")), chave, somas.join(QStringLiteral(", ")), QString::fromUtf8(c.colunas), QString::fromUtf8(c.ordem));
}

// The table both classes work from, built on the first call and kept for the life of the program,
// so references to its rows stay valid. A row gives the member, the object name, the window
// caption, the printed title, the statement, the group field or null, the columns and the option
// flags. A column gives its heading, its field, its width and a format number that the page's
// layout turns into a date, number or currency mask.
const std::vector<TRelatorio> &Relatorios()
{
    static const std::vector<TRelatorio> r = [] {
        const std::vector<TColuna> situacao{{"Código", "Código", 50, 0},     {"Dimensão", "Dimensão", 70, 0}, {"Marca", "Marca", 80, 0},
                                            {"ID", "Id_Pneu", 40, 0},        {"Data", "DataEnt", 56, 1},      {"Acumulado", "Acumulado", 60, 2},
                                            {"Estado", "Estado", 60, 0},     {"Situação", "Situação", 64, 0}, {"Local", "Local", 40, 0},
                                            {"Descrição", "DescLoc", 110, 0}, {"Filial", "Filial", 36, 0}};
        std::vector<TColuna> sucata = situacao;
        // Puts the reason in place of Estado, which is at index 6, so a column inserted before it
        // would shift the target. The wider column still fits: the widths add up to 756 and the
        // ten gaps of 2 bring the row to 776 of the 780 available.
        sucata[6] = {"Motivo", "Motivo", 150, 0};
        std::vector<TColuna> custo{{"Eixo", "Eixo", 30, 0}, {"Dimensão", "Dimensão", 60, 0}, {"Modelo", "Modelo", 70, 0}};
        // Four columns for each life, named as CustoPorKmPorVida names its output. The names are
        // literals in tables because the columns keep bare pointers, and text assembled inside the
        // loop would be gone once the loop ends.
        for (int n = 1; n <= 4; ++n) {
            static const char *const qtde[] = {"Qtde1", "Qtde2", "Qtde3", "Qtde4"}, *km[] = {"Acumulado1", "Acumulado2", "Acumulado3", "Acumulado4"},
                                     *rs[] = {"ValorPorKm1", "ValorPorKm2", "ValorPorKm3", "ValorPorKm4"}, *media[] = {"Média1", "Média2", "Média3", "Média4"};
            custo.push_back({"Qtde", qtde[n - 1], 36, 2});
            custo.push_back({"KM", km[n - 1], 50, 2});
            custo.push_back({"R$/Km", rs[n - 1], 44, 3});
            custo.push_back({"Média", media[n - 1], 44, 2});
        }
        // The count column shared by the three distribution reports, always in second place after
        // the label.
        const std::vector<TColuna> distribuicao{{"Quantidade", "Quantidade", 80, 0}};
        std::vector<TRelatorio> l{
            {Membro::ListagemDePneus, "ListagemDePneus", "Listagem De Pneus", "Listagem De Pneus", Listagem(), "Filial",
             {{"ID", "Id_Pneu", 34, 0}, {"Código", "Código", 46, 0}, {"Situação", "Situação", 56, 0}, {"Equipamento", "Prefixo", 56, 0},
              {"Local", "LocalImpresso", 110, 0}, {"Estado", "Estado", 50, 0}, {"Posição", "PosicaoImpressa", 140, 0}, {"Dimensão", "Dimensão", 60, 0},
              {"Modelo", "Modelo", 60, 0}, {"Marca", "Marca", 60, 0}, {"Acumulado", "Acumulado", 60, 2}},
             FilialELocal | SerieEObservacoes},
            {Membro::PneusEmEstoque, "RelatorioPneusEmEstoque", "Relatório: Pneus em estoque", "Pneus em estoque", ListaDaSituacao(), nullptr, situacao, 0},
            {Membro::PneusSucateados, "RelatorioPneusSucateados", "Relatório: Pneus Sucateados", "Pneus sucateados", ListaDaSituacao(), nullptr, sucata, 0},
            {Membro::PneusEmRecapagemEConserto, "RelatorioPneusEmRecapagemEConserto", "Relatório: Pneus em Conserto/Recapagem",
             "Pneus em conserto/recapagem", ListaDaSituacao(), nullptr, situacao, RecapagemOuConserto},
            {Membro::VeiculosFaltandoPneu, "ListagemVeiculosFaltandoPneu", "Listagem de Veículos Faltando Pneu", "Listagem de Veículos Faltando Pneu",
             QString::fromUtf8(kFaltandoPneu), nullptr,
             {{"Prefixo", "Prefixo", 60, 0}, {"Descrição", "Descrição", 180, 0}, {"Total de pneus", "Total de pneus", 70, 0},
              {"Qtde Aplicada", "Qtde Aplicada", 70, 0}, {"Modelo", "Modelo", 80, 0}},
             FilialELocal},
            {Membro::PorMarca, "DistribuicaoDePneusPorMarca", "Distribuição de pneus por marca", "Distribuição de pneus por marca",
             QString::fromUtf8(kPorMarca), nullptr, {{"Marca", "Marca", 160, 0}, distribuicao[0]}, Situacoes | TiposDeGrafico | SemFiltro},
            {Membro::PorDimensao, "DistribuicaoDePneusPorDimensao", "Distribuição de pneus por dimensão", "Distribuição de pneus por dimensão",
             QString::fromUtf8(kPorDimensao), nullptr, {{"Dimensão", "Dimensão", 160, 0}, distribuicao[0]}, Situacoes | TiposDeGrafico | SemFiltro},
            {Membro::PorDimensaoETipo, "DistribuicaoDePneusPorDimensaoETipo", "Distribuição de pneus por dimensão e tipo",
             "Distribuição de pneus por dimensão e tipo", QString::fromUtf8(kPorDimensaoETipo), nullptr,
             {{"Dimensão e tipo", "CONSTRUÇÃO", 200, 0}, distribuicao[0]}, Situacoes | TiposDeGrafico | SemFiltro},
            {Membro::CustoAtualizadoDeReposicao, "CustoAtualizadoDeReposicao", "Custo atualizado de reposição", "Custo atualizado por km rodado",
             CustoDeReposicao(), nullptr, {{"Marca e modelo", "Descrição", 200, 0}, {"Reais (R$) por km rodado", "Valor", 120, 3}},
             Dimensao | TiposDeGrafico | SemFiltro},
            {Membro::BalancoDePneus, "BalancoDePneus", "Balanço De Pneus", "Balanço de Pneus", QString::fromUtf8(kBalanco), "Prefixo",
             {{"Nº de Fogo", "Código", 80, 0}, {"Posição", "PosicaoImpressa", 200, 0}}, FilialELocal},
            {Membro::AnaliseFinanceira, "RelatorioAnaliseFinanceira", "Relatório: Análise Financeira", "Análise Financeira", AnaliseFinanceira(), nullptr,
             {{"Dimensão", "Dimensão", 70, 0}, {"Qtde.", "Qtde", 40, 0}, {"Tipo", "Tipo", 70, 0}, {"Marca", "Marca", 90, 0},
              {"Quilometragem Acumulada", "Acumulado", 80, 2}, {"Custo Unitário", "Custo unitário", 80, 4}, {"Custo/Km", "CustoKM", 80, 5}},
             0},
        };
        // Adds the four cost per km reports. The index comes from the element's address in the
        // array, so the loop variable must remain a reference; a copy would have an unrelated
        // address. nomes and legendas follow the order of ChavesDoCustoPorKm. "Grupo" is not a
        // column of the statement but a field the data form calculates.
        for (const TChaveDoCusto &c : ChavesDoCustoPorKm()) {
            static const char *const nomes[] = {"AnaliseBorrachaCustoKMSintetico", "AnaliseCarcacaCustoKMSintetico", "AnaliseDesenhoCustoKMSintetico",
                                                "AnaliseRecapadorCustoKMSintetico"};
            static const char *const legendas[] = {"Análise de Borracha e Custo/KM - Sintético", "Análise de Carcaça e Custo/KM - Sintético",
                                                   "Análise de Desenho e Custo/KM - Sintético", "Análise de Recapador e Custo/KM - Sintético"};
            const int i = int(&c - ChavesDoCustoPorKm().data());
            l.push_back({c.membro, nomes[i], legendas[i], c.titulo, CustoPorKmPorVida(c.membro), "Grupo", custo, 0});
        }
        return l;
    }();
    return r;
}

// A member without a row gets the first report of the table instead of an error, so a new Membro
// value needs its row here before a window is opened for it.
const TRelatorio &Relatorio(Membro m)
{
    for (const TRelatorio &r : Relatorios())
        if (r.membro == m)
            return r;
    return Relatorios().front();
}

// The chart kinds a page gets; the layout creates one chart of each and PassarParametros goes
// through the same list to choose which to show.
const std::array<report::Chart::Type, 3> &TiposDosGraficos()
{
    static const std::array<report::Chart::Type, 3> t{report::Chart::Type::Bar, report::Chart::Type::HorizontalBar, report::Chart::Type::Pie};
    return t;
}

// The name a chart is created under and later searched by. Both sides go through this function, so
// they cannot drift apart.
QString NomeDoGrafico(report::Chart::Type t) { return QStringLiteral("grf") + report::chartTypeName(t); }

namespace {

// Campo("Prefixo") gives [frpCampos."Prefixo"], the form used in memos, in group conditions and
// inside SUM.
QString Campo(const QString &c) { return QStringLiteral("[frpCampos.\"%1\"]").arg(c); }
QString Campo(const char *c) { return Campo(QString::fromUtf8(c)); }
// Makes an object name out of a field name by dropping whatever is not an ASCII letter or digit:
// "Qtde Aplicada" becomes "QtdeAplicada" and "Código" becomes "Cdigo". Two columns of a report
// must not shrink to the same name.
QString NomeDoMemo(const char *campo) { return QString::fromUtf8(campo).remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]"))); }

// Sets bold on the memo's present font and returns the same memo, so it can wrap an addMemo call
// and be followed by further settings.
report::Memo &Negrito(report::Memo &m)
{
    QFont f = m.font();
    f.setBold(true);
    m.setFont(f);
    return m;
}

// The four reports that share the grouped statement by life. The layout asks this for the wider
// page, the calculated group text and the headings over the lives.
bool EhCustoPorKm(Membro m) { return m == Membro::Borracha || m == Membro::Carcaca || m == Membro::Desenho || m == Membro::Recapador; }

// The description list (description, code) with an empty first row; :Filial bound when asked.
void PreencherLista(QComboBox *lista, const QString &sql, const QString &filial = {})
{
    // Clearing and refilling would otherwise announce index changes, and the handler tied to the
    // list could write into the code field in the middle of the refill.
    const QSignalBlocker calado(lista);
    const QString atual = lista->currentData().toString();
    lista->clear();
    lista->addItem(QString());
    if (!ModuloDados)
        return;
    // Without the data module the list keeps just its empty row. The first column of the statement
    // is the text shown and the second the code stored as item data, so the select order matters.
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    // The parameter is looked up, not assumed, because the same function also runs statements
    // without :Filial.
    if (db::Param *p = d.params().find(QStringLiteral("Filial")))
        p->setValue(filial);
    d.open();
    for (; !d.eof(); d.next())
        lista->addItem(d.field(0).asString().trimmed(), d.field(1).asString().trimmed());
}

// Creates a code field and its description list on one grid row and keeps the two in step. Row 0
// stands for "no choice": it shows the text in vazio but has no data, so it reads back as an empty
// code. The caller keeps the pair in par, which is also how the other methods read the choice.
void CodigoEDescricao(TRelatorioFrp &janela, TCodigoEDescricao &par, QGridLayout *caixa, int linha, const QString &rotulo, const char *codigo,
                      const char *lista, const char *consulta, const QString &sql, const QString &vazio)
{
    QWidget *pai = caixa->parentWidget();
    par.Codigo = new QLineEdit(pai);
    par.Codigo->setObjectName(QLatin1String(codigo));
    par.Codigo->setMaxLength(3);
    par.Codigo->setProperty("MenuConsulta", QLatin1String(consulta));
    par.Descricao = new QComboBox(pai);
    par.Descricao->setObjectName(QLatin1String(lista));
    PreencherLista(par.Descricao, sql);
    par.Descricao->setItemText(0, vazio);
    auto *l = new QLabel(rotulo, pai);
    l->setBuddy(par.Codigo);
    caixa->addWidget(l, linha, 0);
    caixa->addWidget(par.Codigo, linha, 1);
    caixa->addWidget(par.Descricao, linha, 2);
    QLineEdit *e = par.Codigo;
    QComboBox *c = par.Descricao;
    // the list follows the code; a code not found shows the empty row
    QObject::connect(e, &QLineEdit::textChanged, &janela, [e, c] {
        // The change came from the list, which has already the right row. Returning here ends the
        // round trip of list to code and back. When neither has the focus, as when a stored value
        // is put back, the list is still brought into line.
        if (!e->hasFocus() && c->hasFocus())
            return;
        const QString texto = e->text().trimmed();
        // MatchFixedString compares the stored codes as text without regard to case. Not found and
        // empty both end as row 0.
        const int i = texto.isEmpty() ? -1 : c->findData(texto, Qt::UserRole, Qt::MatchFixedString);
        const QSignalBlocker calado(c);
        c->setCurrentIndex(i < 0 ? 0 : i);
    });
    QObject::connect(c, &QComboBox::currentIndexChanged, &janela, [e, c](int i) {
        // Only a choice made by the operator in the list writes the code; index changes made by
        // the program are ignored. Row 0, or no row at all, clears the code.
        if (!c->hasFocus())
            return;
        e->setText(i <= 0 ? QString() : c->itemData(i).toString());
    });
    // Just the code is remembered. Restoring it fires textChanged, which selects the matching
    // description.
    janela.Memoria.addText(QLatin1String(codigo) + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &s) { e->setText(s); });
}

// Remembers a box as "S" or "N"; any other stored text unticks it. The key is built from the
// object name, so the name has to be set before this is called.
void GuardarCaixa(TRelatorioFrp &janela, QAbstractButton *c)
{
    janela.Memoria.addText(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); },
                           [c](const QString &s) { c->setChecked(s == u"S"); });
}

// Hides the free filter's controls for reports flagged SemFiltro. They are hidden and not deleted,
// since PassarParametros still reads memFiltro and cbxIgnorarFiltro for each report.
void EsconderLivres(TRelatorioFrp &j)
{
    for (QWidget *w : {static_cast<QWidget *>(j.clbCampos), static_cast<QWidget *>(j.lblOrdem), static_cast<QWidget *>(j.memFiltro),
                       static_cast<QWidget *>(j.btnFiltro), static_cast<QWidget *>(j.cbxIgnorarFiltro)})
        if (w)
            w->hide();
    if (QWidget *l = j.pgnOpcoes->findChild<QLabel *>(QStringLiteral("lblFiltro")))
        l->hide();
}

}

}

namespace rpn = relatorios_de_pneus;

// Prepares the query, adds the calculated fields the memos refer to, registers the datasets under
// the names used in the expressions and then builds the page from top to bottom. Band and chart
// names are part of the contract with TRelatorioDePneus, which finds them by name on each run.
TRelatorioDePneusVisualizacao::TRelatorioDePneusVisualizacao(rpn::Membro membro, QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    const rpn::TRelatorio &d = relatorios_de_pneus::Relatorio(membro);
    setObjectName(QLatin1String(d.nome) + QStringLiteral("Visualizacao"));
    intervencoes::PrepararConsulta(Pneus, d.sql);
    // the printed texts of place and position
    if (membro == rpn::Membro::ListagemDePneus || membro == rpn::Membro::BalancoDePneus) {
        Pneus.addField(QStringLiteral("DescEixo"), db::FieldType::String, 60).setKind(db::FieldKind::Calculated);
        Pneus.addField(QStringLiteral("PosicaoImpressa"), db::FieldType::String, 80).setKind(db::FieldKind::Calculated);
        if (membro == rpn::Membro::ListagemDePneus)
            Pneus.addField(QStringLiteral("LocalImpresso"), db::FieldType::String, 80).setKind(db::FieldKind::Calculated);
        // The handler is called after this constructor has returned, so the member is captured by
        // value. A position L1DE is printed as "L1DE - 1º Eixo L direita", and an empty one prints
        // nothing, not a lone dash. LocalImpresso exists only in the listing, hence the second
        // test before it is written.
        Pneus.onCalcFields.set([membro](db::Dataset &q) {
            const QString posicao = q.fieldByName(QString::fromUtf8("Posição")).asString().trimmed();
            const QString eixo = rpn::DescricaoDoEixo(posicao);
            q.fieldByName(QStringLiteral("DescEixo")).setValue(eixo);
            q.fieldByName(QStringLiteral("PosicaoImpressa")).setValue(posicao.isEmpty() ? QString() : posicao + QStringLiteral(" - ") + eixo);
            if (membro == rpn::Membro::ListagemDePneus) {
                const QString local = q.fieldByName(QStringLiteral("Local")).asString().trimmed();
                q.fieldByName(QStringLiteral("LocalImpresso"))
                    .setValue(local.isEmpty() ? QString() : local + QStringLiteral(" - ") + q.fieldByName(QStringLiteral("DescLoc")).asString().trimmed());
            }
        });
    }
    if (rpn::EhCustoPorKm(membro)) {
        // Finds the key's row for its label, with the first row as fallback. The label is copied
        // into the handler below.
        const rpn::TChaveDoCusto &c = [membro]() -> const rpn::TChaveDoCusto & {
            for (const rpn::TChaveDoCusto &k : rpn::ChavesDoCustoPorKm())
                if (k.membro == membro)
                    return k;
            return rpn::ChavesDoCustoPorKm().front();
        }();
        // One text made of the key, axle, dimension and model, the same values the statement
        // groups by. It serves both as the condition that starts a new group and as the heading
        // printed for it. For the retreader the key is the code and the name together.
        Pneus.addField(QStringLiteral("Grupo"), db::FieldType::String, 200).setKind(db::FieldKind::Calculated);
        Pneus.onCalcFields.set([membro, rotulo = QString::fromUtf8(c.rotulo)](db::Dataset &q) {
            const auto v = [&q](const char *n) { return q.fieldByName(QString::fromUtf8(n)).asString().trimmed(); };
            const QString chave = membro == rpn::Membro::Recapador ? v("Recapador") + u' ' + v("Nome")
                                  : membro == rpn::Membro::Carcaca ? v("Marca")
                                  : membro == rpn::Membro::Borracha ? v("Borracha")
                                                               : v("Desenho");
            q.fieldByName(QStringLiteral("Grupo")).setValue(rotulo + chave + QStringLiteral("  Eixo: ") + v("Eixo") + QString::fromUtf8("  Dimensão: ") + v("Dimensão")
                                                            + QStringLiteral("  Modelo: ") + v("Modelo"));
        });
    }
    // A local dataset with no statement behind it. PassarParametros fills it with the texts of the
    // chosen options, and memos read it as [Parametros."Filial"].
    Parametros.setLocal(true);
    for (const char *c : {"Tipo", "Local", "Filial", "Filtro", "Mostrar"})
        Parametros.addField(QString::fromUtf8(c), db::FieldType::String, 1000);
    // The name frpCampos is taken off the report and given to Pneus, the query that the data band,
    // the charts and the Campo expressions expect under it.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Pneus);
    Relatorio.addDataset(QStringLiteral("Parametros"), Parametros);
    Consultas << &Pneus;

    // The cost per km reports have nineteen columns that end at 892, so they need the wider page;
    // the others stay within 780.
    const double largura = rpn::EhCustoPorKm(membro) ? 1000 : 780;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape, QString::fromUtf8(d.titulo), largura);
    modelos::OpcoesNoTitulo(pagina, largura, 46, 26);
    if (membro == rpn::Membro::AnaliseFinanceira)
        if (report::Band *t = pagina.findBand(QStringLiteral("bndTitulo"))) {
            // the subtitle under the title, the options below it
            t->setBounds(QRectF(0, 20, largura, 60));
            if (report::ReportObject *opcoes = t->findObject(QStringLiteral("memOpcoes")))
                opcoes->setBounds(QRectF(0, 32, largura, 26));
            t->addMemo(QStringLiteral("memSubtitulo"), QRectF(0, 18, largura, 12), QString::fromUtf8("Análise de custo de reposição (Somente sucateados)"))
                .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
    // Holds the band for the column headings. Both branches below set it, so the column loop can
    // use it without a test.
    report::Band *cabecalho = nullptr;
    if (d.grupo) {
        // A grouped report starts a new header whenever this expression changes between
        // consecutive rows. The statement must therefore be sorted so that equal values are
        // adjacent, or a group would be printed in pieces.
        cabecalho = &pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(0, 70, largura, 30));
        cabecalho->setCondition(rpn::Campo(d.grupo));
        QString texto = rpn::Campo(d.grupo);
        // The vehicle's figures repeat on each tyre row of the statement, so they are printed once
        // in the heading and the rows carry just the tyre's code and position.
        if (membro == rpn::Membro::BalancoDePneus)
            texto = QStringLiteral("Equipamento: ") + rpn::Campo("Prefixo") + QStringLiteral("  Modelo: ") + rpn::Campo("Modelo") + QString::fromUtf8("  Situação: ")
                    + rpn::Campo("Situação") + QStringLiteral("  Quantidade Prevista: ") + rpn::Campo("Previsto") + QStringLiteral("  Quantidade Existente: ")
                    + rpn::Campo("Existentes") + QString::fromUtf8("  Diferença: ") + rpn::Campo("Diferença");
        else if (membro == rpn::Membro::ListagemDePneus)
            texto = QStringLiteral("Filial: ") + rpn::Campo("Filial") + QStringLiteral(" - ") + rpn::Campo("DESCFIL");
        rpn::Negrito(cabecalho->addMemo(QStringLiteral("GrpTitulo"), QRectF(0, 0, largura, 12), texto));
    } else {
        // Without groups the headings belong to the whole list and are repeated on each page.
        cabecalho = &pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, 70, largura, 30));
        cabecalho->setRepeatOnEveryPage(true);
    }
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 104, largura, 12));
    dados.setDataset(QStringLiteral("frpCampos"));
    // The band grows with its memos, which wrap long texts; both have to allow stretching for a
    // tall row to push the next one down.
    dados.setStretch(true);
    double x = 0;
    std::vector<std::pair<const rpn::TColuna *, double>> posicoes;
    for (const rpn::TColuna &c : d.colunas) {
        // x is 0 only at the first column, so the block titles are added once. The first three
        // columns and their gaps take 30 + 60 + 70 + 6 = 166, and a block is 36 + 50 + 44 + 44 + 8
        // = 182 wide, which puts the blocks at 166, 348, 530 and 712. These numbers repeat the
        // widths in Relatorios() and must change with them.
        if (rpn::EhCustoPorKm(membro) && x == 0) {
            // the four lives as blocks over their columns
            static const char *const blocos[] = {"Primeira Recapagem", "Segunda Recapagem", "Terceira Recapagem", "Quarta Recapagem"};
            const double inicio = 30 + 60 + 70 + 6, bloco = 36 + 50 + 44 + 44 + 8;
            for (int i = 0; i < 4; ++i)
                rpn::Negrito(cabecalho->addMemo(QStringLiteral("CabVida%1").arg(i + 1), QRectF(inicio + i * bloco, 2, bloco, 12), QString::fromUtf8(blocos[i])))
                    .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        posicoes.emplace_back(&c, x);
        // Heading and value use the same x and width to stay aligned. The heading sits at 16,
        // leaving the upper part of the band for the group text or the block titles.
        report::Memo &t = rpn::Negrito(cabecalho->addMemo(QStringLiteral("Cab") + rpn::NomeDoMemo(c.campo), QRectF(x, 16, c.largura, 12), QString::fromUtf8(c.titulo)));
        report::Memo &m = dados.addMemo(QStringLiteral("Det") + rpn::NomeDoMemo(c.campo), QRectF(x, 0, c.largura, 12), rpn::Campo(c.campo));
        // 0 is plain text, 1 a date, 2 and 3 numbers with two and four decimals, and 4 and 5 the
        // same with the currency sign. From 2 on, heading and value are aligned to the right.
        switch (c.formato) {
        case 1:
            m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
            break;
        case 2:
        case 3:
            m.setDisplayFormat(report::DisplayFormat::number(QString::fromLatin1(c.formato == 2 ? "#,##0.00" : "#,##0.0000")));
            break;
        case 4:
        case 5:
            m.setDisplayFormat(report::DisplayFormat::number(QString::fromLatin1(c.formato == 4 ? "R$ #,##0.00" : "R$ #,##0.0000")));
            break;
        default:
            break;
        }
        if (c.formato >= 2) {
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        m.setWordWrap(true);
        m.setStretch(true);
        x += c.largura + 2;
    }
    if (membro == rpn::Membro::ListagemDePneus) {
        // "Mostrar série e observações": a second line per tyre
        report::Band &serie = pagina.addBand(report::BandType::Child, QStringLiteral("bndSerie"), QRectF(0, 120, largura, 12));
        // The data band refers to its child by name, so the second line follows each tyre's row.
        // PassarParametros finds the band by the same name and hides it when the box is not
        // ticked.
        dados.setChildBand(serie.name());
        serie.setStretch(true);
        serie.addMemo(QStringLiteral("DetSerie"), QRectF(34, 0, 200, 12), QString::fromUtf8("Série: ") + rpn::Campo("Série"));
        serie.addMemo(QStringLiteral("DetObs"), QRectF(240, 0, largura - 240, 12), QStringLiteral("Obs: ") + rpn::Campo("OBS")).setStretch(true);
    }
    if (d.opcoes & rpn::TiposDeGrafico) {
        // The three distributions count tyres and show a total; the replacement cost report shows
        // values per km, whose sum is not printed, and gets a caption instead. The band's name
        // differs accordingly, and PassarParametros looks for both.
        const bool distribuicao = membro != rpn::Membro::CustoAtualizadoDeReposicao;
        report::Band &sumario = pagina.addBand(report::BandType::ReportSummary, QString::fromLatin1(distribuicao ? "bndTotal" : "bndLegenda"),
                                               QRectF(0, 140, largura, 18 + rpn::AlturaDoGrafico));
        if (distribuicao)
            rpn::Negrito(sumario.addMemo(QStringLiteral("memTotal"), QRectF(0, 2, 300, 12), QStringLiteral("Total de pneus: [SUM(") + rpn::Campo("Quantidade") + QStringLiteral(")]")));
        else
            sumario.addMemo(QStringLiteral("memLegenda"), QRectF(0, 2, 300, 12), QStringLiteral("Reais (R$) por km rodado"));
        // the three charts of the list in one place; the run shows the one of its chart type
        for (report::Chart::Type t : rpn::TiposDosGraficos()) {
            // The charts lie on the same rectangle, so just one may be visible at a time. Label
            // and value come from the report's first and second columns, which makes the order of
            // the column list count here.
            report::Chart &g = sumario.addChart(rpn::NomeDoGrafico(t), QRectF(0, 18, largura, rpn::AlturaDoGrafico));
            g.setChartType(t);
            g.setDataset(QStringLiteral("frpCampos"));
            g.setLabelField(QString::fromUtf8(d.colunas[0].campo));
            g.setValueField(QString::fromUtf8(d.colunas[1].campo));
            g.setTitle(QString::fromUtf8(d.titulo));
        }
    }
    // Two kinds of totals stand side by side. The SUM memos add the listed vehicles, which are the
    // incomplete ones left by the filter, while the lines below print the statement's totals for
    // the whole branch or place. The heading takes its name from the Parametros row.
    if (membro == rpn::Membro::VeiculosFaltandoPneu) {
        report::Band &sumario = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotalizacao"), QRectF(0, 140, largura, 60));
        rpn::Negrito(sumario.addMemo(QStringLiteral("memTotalizacao"), QRectF(0, 2, largura, 12), QString::fromUtf8("Totalização de [Parametros.\"Filial\"] :")));
        sumario.addMemo(QStringLiteral("memSomaPrevistos"), QRectF(0, 16, 300, 12), QStringLiteral("Total de pneus: [SUM(") + rpn::Campo("Total de pneus") + QStringLiteral(")]"));
        sumario.addMemo(QStringLiteral("memSomaAplicados"), QRectF(320, 16, 300, 12), QStringLiteral("Qtde Aplicada: [SUM(") + rpn::Campo("Qtde Aplicada") + QStringLiteral(")]"));
        sumario.addMemo(QStringLiteral("memPneusTotais"), QRectF(0, 30, 300, 12), QStringLiteral("Pneus previstos: ") + rpn::Campo("PneusTotais"));
        sumario.addMemo(QStringLiteral("memPneusAplicadosTotais"), QRectF(320, 30, 300, 12), QStringLiteral("Pneus aplicados: ") + rpn::Campo("PneusAplicadosTotais"));
        report::Memo &p = sumario.addMemo(QStringLiteral("memPercentual"), QRectF(0, 44, 300, 12), QStringLiteral("Percentual: ") + rpn::Campo("Percentual") + QStringLiteral(" %"));
        p.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("#,##0.00")));
    }
}

// Builds the window from the option flags: a control whose flag is not set is not created, and
// later methods test for that before using it. The controls go into one panel, and linha moves
// down a row for each block added, so the blocks close up whatever the combination of flags.
TRelatorioDePneus::TRelatorioDePneus(rpn::Membro membro, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Descricao(relatorios_de_pneus::Relatorio(membro))
{
    setObjectName(QLatin1String(Descricao.nome));
    setWindowTitle(QString::fromUtf8(Descricao.legenda));
    auto *painel = new QWidget(pgnOpcoes);
    auto *caixa = new QGridLayout(painel);
    int linha = 0;
    if (Descricao.opcoes & rpn::FilialELocal) {
        rpn::CodigoEDescricao(*this, Filial, caixa, linha++, QStringLiteral("Filial"), "edtFilial", "cbxFilial", "TabelaFilialConsulta",
                         QStringLiteral("select descfil, Filial from Filial order by Filial"), QStringLiteral("Todas as filiais"));
        rpn::CodigoEDescricao(*this, Local, caixa, linha++, QStringLiteral("Local"), "edtLocal", "cbxLocal", "TabelaLocalConsulta",
                         QStringLiteral("select descloc, local from local order by descloc"), QStringLiteral("Todos os locais"));
        // the places of the chosen branch; choosing or clearing the branch clears the place
        connect(Filial.Codigo, &QLineEdit::textChanged, this, [this] {
            const QString filial = Filial.Texto();
            rpn::PreencherLista(Local.Descricao,
                           filial.isEmpty() ? QStringLiteral("select descloc, local from local order by descloc")
                                            : QStringLiteral("select descloc, local from local where local.filial = :Filial order by descloc"),
                           filial);
            Local.Descricao->setItemText(0, QStringLiteral("Todos os locais"));
            Local.Codigo->clear();
            // The code's handler is skipped when the code was already empty, so the first row is
            // selected here as well, without a signal.
            const QSignalBlocker calado(Local.Descricao);
            Local.Descricao->setCurrentIndex(0);
        });
    }
    if (Descricao.opcoes & rpn::SerieEObservacoes) {
        cbxMostrar = new QCheckBox(QString::fromUtf8("Mostrar série e observações"), painel);
        cbxMostrar->setObjectName(QStringLiteral("cbxMostrar"));
        caixa->addWidget(cbxMostrar, linha++, 0, 1, 3);
        rpn::GuardarCaixa(*this, cbxMostrar);
    }
    if (Descricao.opcoes & rpn::Situacoes) {
        auto *grupo = new QGroupBox(QString::fromUtf8("Situação"), painel);
        auto *g = new QGridLayout(grupo);
        // The six boxes fill a grid of two columns: i = 3 goes to row 1, column 1. They end on row
        // 2, which leaves row 3 for the box that ticks them all.
        int i = 0;
        for (const rpn::TSituacaoDaDistribuicao &s : rpn::SituacoesDaDistribuicao()) {
            auto *c = new QCheckBox(QString::fromUtf8(s.legenda), grupo);
            c->setObjectName(QLatin1String(s.caixa));
            g->addWidget(c, i / 2, i % 2);
            cbxSituacoes[size_t(i++)] = c;
            rpn::GuardarCaixa(*this, c);
        }
        cbxTodas = new QCheckBox(QString::fromUtf8("Todas as situações"), grupo);
        cbxTodas->setObjectName(QStringLiteral("cbxTodas"));
        g->addWidget(cbxTodas, 3, 0, 1, 2);
        // sets all six to its own state
        connect(cbxTodas, &QCheckBox::toggled, this, [this](bool marcada) {
            for (QCheckBox *c : cbxSituacoes)
                c->setChecked(marcada);
        });
        caixa->addWidget(grupo, linha++, 0, 1, 3);
    }
    if (Descricao.opcoes & rpn::Dimensao) {
        cbxDimensao = new QComboBox(painel);
        cbxDimensao->setObjectName(QStringLiteral("cbxDimensao"));
        // The dimension is selected twice because the list wants a text and a code, and here they
        // are the same. The empty first row stays as "nothing chosen", which the filter step
        // refuses.
        rpn::PreencherLista(cbxDimensao, QString::fromUtf8("select distinct [Dimensão], [Dimensão] as Codigo from REF where e_Pneu = 'S' and [Dimensão] is not null order by 1"));
        auto *l = new QLabel(QString::fromUtf8("Dimensão"), painel);
        l->setBuddy(cbxDimensao);
        caixa->addWidget(l, linha, 0);
        caixa->addWidget(cbxDimensao, linha++, 1, 1, 2);
    }
    if (Descricao.opcoes & rpn::TiposDeGrafico) {
        auto *grupo = new QGroupBox(QString::fromUtf8("Tipos de gráfico"), painel);
        auto *g = new QHBoxLayout(grupo);
        rbBarra = new QRadioButton(QStringLiteral("Barra vertical"), grupo);
        rbHorizontal = new QRadioButton(QStringLiteral("Barra horizontal"), grupo);
        rbPizza = new QRadioButton(QStringLiteral("Pizza"), grupo);
        rbBarra->setObjectName(QStringLiteral("rbBarra"));
        rbHorizontal->setObjectName(QStringLiteral("rbHorizontal"));
        rbPizza->setObjectName(QStringLiteral("rbPizza"));
        for (QRadioButton *b : {rbBarra, rbHorizontal, rbPizza})
            g->addWidget(b);
        // A chart type is preselected, so there is a defined choice even if the operator touches
        // nothing.
        rbBarra->setChecked(true);
        caixa->addWidget(grupo, linha++, 0, 1, 3);
    }
    if (Descricao.opcoes & rpn::RecapagemOuConserto) {
        auto *grupo = new QGroupBox(QString::fromUtf8(" Situação "), painel);
        auto *g = new QHBoxLayout(grupo);
        rbConserto = new QRadioButton(QStringLiteral("Conserto"), grupo);
        rbRecapagem = new QRadioButton(QStringLiteral("Recapagem"), grupo);
        // "Ambos" is the starting choice and has no test of its own later: the condition for it is
        // what remains when neither of the other two is checked.
        rbAmbos = new QRadioButton(QStringLiteral("Ambos"), grupo);
        rbConserto->setObjectName(QStringLiteral("rbConserto"));
        rbRecapagem->setObjectName(QStringLiteral("rbRecapagem"));
        rbAmbos->setObjectName(QStringLiteral("rbAmbos"));
        for (QRadioButton *b : {rbConserto, rbRecapagem, rbAmbos})
            g->addWidget(b);
        rbAmbos->setChecked(true);
        caixa->addWidget(grupo, linha++, 0, 1, 3);
    }
    // The panel is placed below the controls the base window already has on its options page. It
    // depends on that page having a grid layout.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(painel, 4, 0, 1, 2);
    if (ModuloDados) {
        // the filter's fields: the outer select's columns, no rows
        Campos.setConnection(&ModuloDados->Empresa);
        QString sql = Descricao.sql;
        // The inner marks are filled with values that are valid SQL and match no tyre: "1=0" for a
        // whole condition and an empty literal inside the "in (...)". Only the columns matter
        // here, as the filter is offered the fields of the outer select.
        sql = intervencoes::PreencherMarcas(sql, {{QStringLiteral("/*situacao*/"), QStringLiteral("1=0")}, {QStringLiteral("/*situacoes*/"), QStringLiteral("''")}});
        Campos.setSql(intervencoes::PreencherMarcas(sql, {{QStringLiteral("/*where*/"), QStringLiteral("where 1=0")}}));
        // Parameters are given an empty value before opening, as far as the statement has them.
        for (const char *p : {"Filial", "Local", "Dimensao"})
            if (db::Param *q = Campos.params().find(QLatin1String(p)))
                q->setValue(QString());
        Campos.open();
    }
    Inicializar();
    // the orders are the reports' own
    clbCampos->hide();
    lblOrdem->hide();
    if (Descricao.opcoes & rpn::SemFiltro)
        rpn::EsconderLivres(*this);
    // Stored choices are put back last, once the controls exist and have been registered in
    // Memoria. Doing it earlier would miss those added afterwards.
    RestaurarMemorias();
}

// The word is compared with chartTypeName in PassarParametros to pick the visible chart, so the
// spelling must match that function's. Reports without the buttons get "Barra".
QString TRelatorioDePneus::TipoDeGrafico() const
{
    if (rbHorizontal && rbHorizontal->isChecked())
        return QStringLiteral("Horizontal");
    if (rbPizza && rbPizza->isChecked())
        return QStringLiteral("Pizza");
    return QStringLiteral("Barra");
}

// Text of the chosen options. The three reports handled here have the branch and place controls;
// the others use the base class's description.
QString TRelatorioDePneus::DescricaoDasOpcoes()
{
    const QString quebra = QStringLiteral("\r\n");
    switch (Descricao.membro) {
    case rpn::Membro::ListagemDePneus:
        return (Filial.Texto().isEmpty() ? QStringLiteral("Mostrando todas as filiais") : QStringLiteral("Filial = ") + Filial.Texto() + QStringLiteral(" - ") + Filial.TextoDaDescricao())
               + quebra
               + (Local.Texto().isEmpty() ? QStringLiteral("Mostrando todos os locais") : QStringLiteral("Local = ") + Local.Texto() + QStringLiteral(" - ") + Local.TextoDaDescricao())
               + quebra + ObterDescricaoDoFiltro();
    // A chosen place is more specific than the branch, so it alone is named.
    case rpn::Membro::VeiculosFaltandoPneu:
        return Local.Texto().isEmpty() ? QStringLiteral("Filtro por filial: ") + Filial.TextoDaDescricao() : QStringLiteral("Filtro por local: ") + Local.TextoDaDescricao();
    case rpn::Membro::BalancoDePneus: {
        const QString filtro = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
        return QStringLiteral("Filial: ") + Filial.TextoDaDescricao() + quebra + QStringLiteral("Local: ") + Local.TextoDaDescricao() + quebra + QStringLiteral("Filtro: ") + filtro;
    }
    default:
        return TRelatorioFrp::DescricaoDasOpcoes();
    }
}

TVisualizacaoDeRelatorio *TRelatorioDePneus::CriarTelaDeVisualizacao() { return new TRelatorioDePneusVisualizacao(Descricao.membro, ui::mainWindow()); }

// Turns the report's statement into the one for this run. It starts again from the untouched text
// in Descricao, because the marks disappear once filled. Missing choices raise EErro before the
// query is closed or changed, so a refused run leaves the form's statement as it was.
void TRelatorioDePneus::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TRelatorioDePneusVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    valoresDoFiltro_.clear();
    QString sql = Descricao.sql;
    switch (Descricao.membro) {
    case rpn::Membro::PneusEmEstoque:
        sql = intervencoes::PreencherMarcas(sql, {{QStringLiteral("/*situacao*/"), QString::fromUtf8("st.StatusDoPneu = 'Estoque'")}});
        break;
    case rpn::Membro::PneusSucateados:
        sql = intervencoes::PreencherMarcas(sql, {{QStringLiteral("/*situacao*/"), QString::fromUtf8("st.StatusDoPneu = 'Sucata'")}});
        break;
    case rpn::Membro::PneusEmRecapagemEConserto:
        // With neither button checked, "Ambos" applies and both statuses are accepted.
        sql = intervencoes::PreencherMarcas(sql, {{QStringLiteral("/*situacao*/"), rbConserto->isChecked()    ? QString::fromUtf8("st.StatusDoPneu = 'Conserto'")
                                                                                   : rbRecapagem->isChecked() ? QString::fromUtf8("st.StatusDoPneu = 'Recapagem'")
                                                                                                              : QString::fromUtf8("st.StatusDoPneu in ('Recapagem', 'Conserto')")}});
        break;
    case rpn::Membro::VeiculosFaltandoPneu:
        // The statement compares the branch directly with :Filial, so an empty one would match no
        // branch and print an empty report without an explanation.
        if (Filial.Texto().isEmpty())
            throw EErro(QString::fromUtf8("É obrigatório informar a filial."));
        break;
    case rpn::Membro::PorMarca:
    case rpn::Membro::PorDimensao:
    case rpn::Membro::PorDimensaoETipo: {
        // the ticked situations, our own constants, in the table's order
        QStringList marcadas;
        // Ticking "Em Estoque" and "Sucata" gives 'Estoque', 'Sucata' for the "in (...)". The loop
        // index links box and status. With no box ticked the brackets would stay empty, which is
        // not valid SQL, hence the error below.
        for (std::size_t i = 0; i < cbxSituacoes.size(); ++i)
            if (cbxSituacoes[i]->isChecked())
                marcadas << u'\'' + QString::fromUtf8(rpn::SituacoesDaDistribuicao()[i].situacao) + u'\'';
        if (marcadas.isEmpty())
            throw EErro(QString::fromUtf8("Pelo menos uma situação deve ser selecionada"));
        sql = intervencoes::PreencherMarcas(sql, {{QStringLiteral("/*situacoes*/"), marcadas.join(QStringLiteral(", "))}});
        break;
    }
    case rpn::Membro::CustoAtualizadoDeReposicao:
        // The first row of the list has no data, so it reads as empty here, as does a list that
        // could not be filled.
        if (cbxDimensao->currentData().toString().isEmpty())
            throw EErro(QString::fromUtf8("Selecionar uma dimensão"));
        break;
    default:
        break;
    }
    QStringList condicoes;
    // Reports flagged SemFiltro have no "where" mark and hide the filter box, so its text is not
    // looked at. The brackets keep a filter such as "a or b" together as one condition, and its
    // values stay aside in valoresDoFiltro_ until PassarParametros binds them.
    if (!(Descricao.opcoes & rpn::SemFiltro)) {
        const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
        if (!texto.isEmpty()) {
            const TCondicaoParametrizada f = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
            if (!f.texto.isEmpty()) {
                condicoes << u'(' + f.texto + u')';
                valoresDoFiltro_ = f.valores;
            }
        }
    }
    db::Dataset &q = tela->Pneus;
    q.close();
    q.setSql(intervencoes::AplicarNaMarca(sql, condicoes, QStringLiteral(" where ")));
}

// Runs on the statement that AplicarFiltroNaQueryPrincipal has just set: it binds the parameters,
// adjusts the page to the options and writes the texts the report prints. Each parameter is looked
// up first because the statements do not share the same set, and a control that was not created
// counts as an empty choice.
void TRelatorioDePneus::PassarParametros()
{
    auto *tela = qobject_cast<TRelatorioDePneusVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    db::Dataset &q = tela->Pneus;
    if (db::Param *p = q.params().find(QStringLiteral("Filial")))
        p->setValue(Filial.Codigo ? Filial.Texto() : QString());
    if (db::Param *p = q.params().find(QStringLiteral("Local")))
        p->setValue(Local.Codigo ? Local.Texto() : QString());
    if (db::Param *p = q.params().find(QStringLiteral("Dimensao")))
        p->setValue(cbxDimensao ? cbxDimensao->currentData().toString() : QString());
    // Only the values are passed on; the text of the condition is already in the statement.
    if (!valoresDoFiltro_.isEmpty())
        PassarValoresDoFiltro(q, TCondicaoParametrizada{QString(), valoresDoFiltro_});
    const bool mostrar = cbxMostrar && cbxMostrar->isChecked();
    // Set on each run, to visible as well as hidden, because the form and its page may serve more
    // than one run. Reports other than the listing have no such band.
    if (report::Band *b = tela->Relatorio.pages().empty() ? nullptr : tela->Relatorio.page(0)->findBand(QStringLiteral("bndSerie")))
        b->setVisible(mostrar);
    // Each chart is switched on or off by comparing its type's name with the chosen one. A page
    // has one of the two summary bands or neither, and the name not found is skipped.
    if (report::Page *pagina = tela->Relatorio.pages().empty() ? nullptr : tela->Relatorio.page(0))
        for (report::Chart::Type t : rpn::TiposDosGraficos())
            for (const char *banda : {"bndTotal", "bndLegenda"})
                if (report::Band *b = pagina->findBand(QLatin1String(banda)))
                    if (report::ReportObject *g = b->findObject(rpn::NomeDoGrafico(t)))
                        g->setVisible(report::chartTypeName(t) == TipoDeGrafico());
    // Writes the row of option texts afresh, posted before the report reads it. The Filial field
    // is really a heading: with a place chosen it reads like "Local 012 - Garagem", otherwise it
    // names the branch, and it stays empty for reports without those controls.
    db::Dataset &p = tela->Parametros;
    p.close();
    p.open();
    p.append();
    p.fieldByName(QStringLiteral("Tipo")).setValue(TipoDeGrafico());
    p.fieldByName(QStringLiteral("Local")).setValue(Local.Codigo ? Local.TextoDaDescricao() : QString());
    // the heading of the missing tyres' totals
    p.fieldByName(QStringLiteral("Filial"))
        .setValue(Local.Codigo && !Local.Texto().isEmpty() ? QStringLiteral("Local ") + Local.Texto() + QStringLiteral(" - ") + Local.TextoDaDescricao()
                  : Filial.Codigo                          ? QStringLiteral("Filial ") + Filial.Texto() + QStringLiteral(" - ") + Filial.TextoDaDescricao()
                                                           : QString());
    p.fieldByName(QStringLiteral("Filtro")).setValue(TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked()));
    p.fieldByName(QStringLiteral("Mostrar")).setValue(mostrar ? QStringLiteral("S") : QStringLiteral("N"));
    p.post();
    p.first();
}

namespace {
// The one route by which these windows are created: a new window per call, which takes over the
// requester through the move.
void AbrirRelatorioDePneu(rpn::Membro m, std::unique_ptr<TSolicitante> solicitante) { MostrarForm(new TRelatorioDePneus(m, ui::mainWindow(), std::move(solicitante))); }
}

// The openers below differ just in the Membro they pass, which selects the row of Relatorios(). A
// further report needs a Membro value, a row in that table and an opener here.
void AbrirListagemDePneus(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::ListagemDePneus, std::move(s)); }
void AbrirRelatorioPneusEmEstoque(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::PneusEmEstoque, std::move(s)); }
void AbrirRelatorioPneusSucateados(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::PneusSucateados, std::move(s)); }
void AbrirRelatorioPneusEmRecapagemEConserto(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::PneusEmRecapagemEConserto, std::move(s)); }
void AbrirListagemVeiculosFaltandoPneu(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::VeiculosFaltandoPneu, std::move(s)); }
void AbrirDistribuicaoDePneusPorMarca(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::PorMarca, std::move(s)); }
void AbrirDistribuicaoDePneusPorDimensao(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::PorDimensao, std::move(s)); }
void AbrirDistribuicaoDePneusPorDimensaoETipo(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::PorDimensaoETipo, std::move(s)); }
void AbrirCustoAtualizadoDeReposicao(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::CustoAtualizadoDeReposicao, std::move(s)); }
void AbrirBalancoDePneus(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::BalancoDePneus, std::move(s)); }
void AbrirRelatorioAnaliseFinanceira(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::AnaliseFinanceira, std::move(s)); }
// The cost per km reports share statement builder, columns and layout; the member decides the key
// they are grouped by.
void AbrirAnaliseBorrachaCustoKMSintetico(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::Borracha, std::move(s)); }
void AbrirAnaliseCarcacaCustoKMSintetico(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::Carcaca, std::move(s)); }
void AbrirAnaliseDesenhoCustoKMSintetico(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::Desenho, std::move(s)); }
void AbrirAnaliseRecapadorCustoKMSintetico(std::unique_ptr<TSolicitante> s) { AbrirRelatorioDePneu(rpn::Membro::Recapador, std::move(s)); }
