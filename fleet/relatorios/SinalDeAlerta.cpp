/*
 * Sorts pending preventive items into three classes by how far the meter is past its due mark, and
 * prints them in two listings, one by equipment and one by subassembly. One table of limits feeds
 * both the C++ classification and the SQL case expressions, so the two share their bounds. Each
 * preview nests the delay, the class and an outer select for filter and order in its Sql, then
 * binds that statement to frpCampos and lays out its cells. The windows take the filter's fields
 * from the same statement. The tyre position and axle helpers stand apart from this path.
 */
#include "fleet/relatorios/SinalDeAlerta.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "fleet/relatorios/CamposDaListagem.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QLabel>
#include <QListWidget>

#include <functional>

namespace sinal_de_alerta {

namespace {

// Per meter unit, the delay where Pendente begins and the last delay that still counts as
// Pendente. For H that is 25 and 50, for K 500 and 1000. A unit without a line here gets no class,
// neither in C++ nor in SQL.
constexpr TLimites kLimites[] = {
    {"H", 25, 50},
    {"K", 500, 1000},
};

// These three texts are printed, compared in the report's highlight conditions and returned by the
// statement, so a changed word must also change in Celula. OrdemDe compares the pointers
// themselves.
const char *const kProgramada = "Programada";
const char *const kPendente = "Pendente";
const char *const kVencida = "Vencida";

// The positions per axle of the long vehicles (L1 to L8), then the spares and the cab axles.
QStringList MontarPosicoes()
{
    QStringList r;
    // Gives L1DE, L1DI, L1EE, L1EI, then the same four for L2 and so on: 8 axles by 4 places, 32
    // codes ahead of the 20 listed below.
    for (int eixo = 1; eixo <= 8; ++eixo)
        for (const char *lado : {"DE", "DI", "EE", "EI"})
            r << QStringLiteral("L%1%2").arg(eixo).arg(QLatin1String(lado));
    for (const char *p : {"STP1", "STP2", "TEE", "TDE", "DEE", "DDE", "DEI", "DDI", "DD", "DE", "TD", "TE", "TEI", "TDI", "TKEE", "TKEI",
                          "TKDE", "TKDI", "D2E", "D2D"})
        r << QLatin1String(p);
    return r;
}

// Writes one SQL case with three branches per line of kLimites; `valor` decides what a branch
// returns, which lets the class and its order share the same bounds. `unidade` and `atraso` enter
// the text as they are, so they must be SQL expressions, such as c.Atraso.
QString Caso(const QString &unidade, const QString &atraso, const std::function<QString(const char *)> &valor)
{
    // For H and the class names the first branches read: when c.UnidadeMedidor = 'H' and c.Atraso
    // < 25 then 'Programada', when it is <= 50 then 'Pendente', when it is > 50 then 'Vencida'.
    // The second needs no lower bound, because a case takes the first branch that holds.
    QString r = QStringLiteral("case");
    for (const TLimites &l : kLimites)
        // a null delay (no reading) falls through every bound and gets no class
        r += QStringLiteral(" when %1 = '%2' and %3 < %4 then %5 when %1 = '%2' and %3 <= %6 then %7 when %1 = '%2' and %3 > %6 then %8")
                 .arg(unidade, QLatin1String(l.unidade), atraso, QString::number(l.programada), valor(kProgramada), QString::number(l.vencida),
                      valor(kPendente), valor(kVencida));
    // There is no else, so an unknown unit gives null, the counterpart of the empty result of
    // Classificar.
    return r + QStringLiteral(" end");
}

// The most urgent class gets the lowest number, so an ascending sort puts Vencida first.
int OrdemDe(const char *status)
{
    // Compares addresses and not texts, so it must be given one of the three constants; an equal
    // text from elsewhere could fall through to 3.
    return status == kVencida ? 1 : status == kPendente ? 2 : 3;
}

}

// The span points at the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const TLimites> Limites()
{
    return kLimites;
}

// Does in C++ what the case expression does on the server. Without a delay, or with a unit that
// has no limits, there is no class, which is not the same as Programada.
std::optional<TClassificacao> Classificar(const QString &unidade, std::optional<double> atraso)
{
    if (!atraso)
        return std::nullopt;
    for (const TLimites &l : kLimites)
        if (unidade.compare(QLatin1String(l.unidade), Qt::CaseInsensitive) == 0) {
            // Both limits belong to Pendente: with H a delay of 24.9 is Programada, 25 and 50 are
            // Pendente and 50.1 is Vencida. A negative delay, a mark not yet reached, is
            // Programada. The comparisons must stay in step with those written by Caso.
            const char *s = *atraso < l.programada ? kProgramada : *atraso <= l.vencida ? kPendente : kVencida;
            return TClassificacao{QLatin1String(s), OrdemDe(s)};
        }
    return std::nullopt;
}

// Each class comes out as a quoted SQL text, as the result is a column of words.
QString ExpressaoDoStatus(const QString &unidade, const QString &atraso)
{
    return Caso(unidade, atraso, [](const char *s) { return QStringLiteral("'%1'").arg(QLatin1String(s)); });
}

// Same branches as ExpressaoDoStatus, but returning the bare numbers 1 to 3, so the server can
// sort by urgency and not by the alphabet.
QString ExpressaoDaOrdem(const QString &unidade, const QString &atraso)
{
    return Caso(unidade, atraso, [](const char *s) { return QString::number(OrdemDe(s)); });
}

const QStringList &PosicoesDePneu()
{
    // Built at the first call and kept; the reference returned stays valid for later calls.
    static const QStringList posicoes = MontarPosicoes();
    return posicoes;
}

// Only the first two characters count, in any case: "l3de" becomes "L3" and gives "3º Eixo L",
// "TKEE" gives "Truck" and "D2E" gives "Direção". An unknown or shorter code gives an empty text.
QString TextoDoEixo(const QString &posicao)
{
    const QString p = posicao.left(2).toUpper();
    // The size is tested first, because the characters of a code with fewer than two could not be
    // read.
    if (p.size() == 2 && p[0] == u'L' && p[1] >= u'1' && p[1] <= u'8')
        return QString::fromUtf8("%1º Eixo L").arg(p[1]);
    // Unused places in `prefixos` are null and have to be skipped in the loop below before the
    // comparison.
    static const struct {
        const char *prefixos[3];
        const char *texto;
    } kEixos[] = {
        {{"DD", "DE", "D2"}, "Direção"},
        {{"TD", "TE", nullptr}, "Tração"},
        {{"TK", nullptr, nullptr}, "Truck"},
        {{"ST", nullptr, nullptr}, "Estepe"},
    };
    for (const auto &e : kEixos)
        for (const char *prefixo : e.prefixos)
            if (prefixo && p == QLatin1String(prefixo))
                return QString::fromUtf8(e.texto);
    return {};
}

}

namespace sinal_de_alerta {

// The dataset's name inside the report: the previews register their query under it, and Campo
// writes it into each expression. Both read this constant, so they cannot drift apart.
const char *const kCampo = "frpCampos";

// Campo("Atraso") gives [frpCampos."Atraso"]. The name is read as UTF-8 and must equal an alias of
// the statement, accents included.
QString Campo(const char *nome)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(kCampo), QString::fromUtf8(nome));
}

// Changes the memo it was given and returns the same one, so a call can be chained, as with the
// group title's fill colour.
report::Memo &Negrito(report::Memo &m)
{
    QFont f = m.font();
    f.setBold(true);
    m.setFont(f);
    return m;
}

namespace {

// A column's detail cell under its title; the status cell is painted by its class under the text.
void Celula(report::Band &dados, report::Memo &titulo, const char *nome, const QRectF &caixa, const QString &texto,
            const report::DisplayFormat &formato, bool direita)
{
    // Three empty memos share the cell's box, and each takes its colour only where its condition
    // holds, so at most one shows. A row without a class meets none and stays uncoloured. They are
    // added before the text's memo, which has to lie over them.
    if (QLatin1String(nome) == u"Status")
        for (const auto &[status, cor] : {std::pair{"Programada", QColor(Qt::green)}, std::pair{"Pendente", QColor(Qt::yellow)},
                                           std::pair{"Vencida", QColor(Qt::red)}}) {
            report::Memo &fundo = dados.addMemo(QStringLiteral("Fundo") + QLatin1String(status), caixa, QString());
            fundo.setHighlightCondition(Campo("Status") + QStringLiteral(" = '%1'").arg(QLatin1String(status)));
            fundo.setHighlightColor(cor);
        }
    report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(nome), caixa, texto);
    d.setDisplayFormat(formato);
    // The notes may need more than one line; the data bands are set to stretch, so the row grows
    // with them.
    if (QLatin1String(nome) == u"Observacao")
        d.setWordWrap(true);
    if (direita) {
        titulo.setAlignment(Qt::AlignRight | Qt::AlignTop);
        d.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

}

}


// Selects in three layers. The innermost computes Atraso, the middle one can then name it in the
// case expressions, and the outer one can name Status and Ordem in the filter and in the order.
// With a meter at 10300 and a mark of 10000 in K, Atraso is 300, so the row is Programada with
// order 3.
QString TRelatorioSinalDeAlertaVisualizacao::Sql()
{
    // Every released and still pending item of the fleet's main preventive service, however
    // far it is from its mark; the class is the equipment's unit's.
    const QString candidatos = QString::fromUtf8(
        "select distinct o.NUMOS as [Nº da OS], o.CODOS as [Código da OS], coalesce(i.DATAPREV, o.DATASOLIC) as [Data da Geração],"
        " i.ACUMINT as Marcador, dbo.ObterAcumuladoVeiculoNaData(e.[Veículo], getdate()) - i.ACUMINT as Atraso,"
        " datediff(day, coalesce(i.DATAPREV, o.DATASOLIC), getdate()) as [Acumulado em dias],"
        " e.[Veículo] as [Veículo], e.PREFIXO as Prefixo, v.MODELO as Modelo, m.DESCRICAO as [Descrição modelo],"
        " v.UnidadeMedidor as UnidadeMedidor, l.FILIAL as Filial, f.DESCFIL as [Descrição filial], o.[Observações] as [Observação],"
        " o.TIPOSV as TipoSv, i.HORAS as Horas, i.DATAPREV as Dataprev, i.ACUMINT as ACUMINT"
        " from OSINTERNASM o inner join ITOSINTERNASM i on i.NUMOS = o.NUMOS"
        " inner join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO"
        " inner join [Veículo] v on v.[Veículo] = e.[Veículo]"
        " left outer join MODELOSM m on m.CODIGO = v.MODELO"
        " left outer join LOCAL l on l.LOCAL = v.Local"
        " left outer join FILIAL f on f.FILIAL = l.FILIAL"
        " where o.TIPOSV = 'P' and coalesce(o.Liberada, 'N') = 'S' and i.STATUS = 'P'"
        " and i.CODSERVICO = (select max(p.ServicoPrincipalPreventivas) from PARFROTA p)");
    // The mark stands on a line of its own at the outer level, where a filter can use any printed
    // column. Left unfilled it is a comment. Within a class the largest delay comes first.
    return QStringLiteral("select * from (select c.*, %1 as Status, %2 as Ordem from (%3) c) t\n/*WHERE*/\n"
                          // rows without a class first, as a null order sorts on the server of origin
                          "order by case when Ordem is null then 0 else 1 end, Ordem, Atraso desc")
        .arg(sinal_de_alerta::ExpressaoDoStatus(QStringLiteral("c.UnidadeMedidor"), QStringLiteral("c.Atraso")),
             sinal_de_alerta::ExpressaoDaOrdem(QStringLiteral("c.UnidadeMedidor"), QStringLiteral("c.Atraso")), candidatos);
}

// Sets up the query before the page, because the bands and memos refer to its fields through
// frpCampos.
TRelatorioSinalDeAlertaVisualizacao::TRelatorioSinalDeAlertaVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioSinalDeAlertaVisualizacao"));
    if (ModuloDados)
        SinalDeAlerta.setConnection(&ModuloDados->Empresa);
    SinalDeAlerta.setLockType(db::LockType::ReadOnly);
    SinalDeAlerta.setCommandTimeout(0);
    SinalDeAlerta.setSql(Sql());
    // the planned date or the request's: an expression, typed here for the engines that lose it
    SinalDeAlerta.addField(QString::fromUtf8("Data da Geração"), db::FieldType::DateTime);
    // The name is released first and then given to this window's query, which the data band below
    // looks up.
    Relatorio.removeDataset(QLatin1String(sinal_de_alerta::kCampo));
    Relatorio.addDataset(QLatin1String(sinal_de_alerta::kCampo), SinalDeAlerta);
    Consultas << &SinalDeAlerta;

    const double largura = 540;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, QStringLiteral("Sinal de Alerta"), largura);
    report::Band &cabecalho = pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, 70, largura, 14));
    cabecalho.setRepeatOnEveryPage(true);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 88, largura, 13));
    dados.setDataset(QLatin1String(sinal_de_alerta::kCampo));
    // Needed for the wrapped notes: the height of 13 holds a single line.
    dados.setStretch(true);
    struct Coluna {
        const char *nome, *titulo, *texto;
        double x, largura;
        report::DisplayFormat formato;
        bool direita;
    };
    const report::DisplayFormat numero = report::DisplayFormat::number(QStringLiteral("#,##0.##"));
    const QString unidade = sinal_de_alerta::Campo("UnidadeMedidor");
    // Two expressions in one text, the hours and the meter's unit with a space between, for the
    // column that has no single field.
    const QString horas = sinal_de_alerta::Campo("Horas") + u' ' + unidade;
    // Revisao passes a null `texto`, which selects `horas` below; the others name an alias. The
    // columns are placed by hand and end at 490 + 50 = 540, the page's `largura`, so a wider one
    // takes its space from the rest. "Status" and "Observacao" are also the names Celula treats
    // apart, so renaming them loses the colours or the wrapping.
    for (const Coluna &c : {Coluna{"Equipamento", "Equipamento", "Prefixo", 0, 62, {}, false}, Coluna{"Modelo", "Modelo", "Modelo", 64, 50, {}, false},
                            Coluna{"Revisao", "Revisão", nullptr, 116, 44, {}, false},
                            Coluna{"OS", "Nº da OSP", "Código da OS", 162, 66, {}, false},
                            Coluna{"Acumulado", "Acumulado", "Marcador", 230, 50, numero, true},
                            Coluna{"Atraso", "Atraso", "Atraso", 282, 42, numero, true}, Coluna{"Unidade", "", "UnidadeMedidor", 326, 10, {}, false},
                            Coluna{"Observacao", "Observações", "Observação", 338, 96, {}, false},
                            Coluna{"Data", "Data Geração", "Data da Geração", 436, 52, report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")), false},
                            Coluna{"Status", "Status", "Status", 490, 50, {}, false}}) {
        report::Memo &t = sinal_de_alerta::Negrito(cabecalho.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.titulo)));
        sinal_de_alerta::Celula(dados, t, c.nome, QRectF(c.x, 0, c.largura, 12), c.texto ? sinal_de_alerta::Campo(c.texto) : horas, c.formato,
                                c.direita);
    }
}

TRelatorioSinalDeAlerta::TRelatorioSinalDeAlerta(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioSinalDeAlerta"));
    setWindowTitle(QStringLiteral("Sinal de Alerta"));
    // Gives the filter the same statement the preview prints, so both work with the same column
    // names, Status and Ordem among them.
    relatorios_da_frota::CamposDaListagem(Campos, TRelatorioSinalDeAlertaVisualizacao::Sql());
    Inicializar();
    // the listing keeps its own order
    clbCampos->hide();
    lblOrdem->hide();
}

// The preview is given the main window as its owner, not this window.
TVisualizacaoDeRelatorio *TRelatorioSinalDeAlerta::CriarTelaDeVisualizacao()
{
    return new TRelatorioSinalDeAlertaVisualizacao(ui::mainWindow());
}

// Same three layers as the equipment listing, but the meter is the subassembly's and items of any
// service are taken. With MARCACUM at 12600 and a due mark of 12000 in K, Atraso is 600, hence
// Pendente. When the item has neither ACUMINT nor ACUMDISP, Previsto and Atraso are null and the
// row is listed without a class. An item without a subassembly is left out by the inner join.
QString TRelatorioSinalDeAlertaSubconjuntosVisualizacao::Sql()
{
    // Every pending item on a subassembly in a released preventive order; the due mark is the
    // interval's, or the availability's when the item has none.
    const QString candidatos = QString::fromUtf8(
        "select distinct o.NUMOS as [Nº da OS], o.CODOS as [Código da OS], coalesce(i.DATAPREV, o.DATASOLIC) as [Data da Geração],"
        " datediff(day, coalesce(i.DATAPREV, o.DATASOLIC), getdate()) as [Acumulado em dias],"
        " e.[Veículo] as [Veículo], e.PREFIXO as Prefixo, v.MODELO as Modelo, v.UnidadeMedidor as UnidadeMedidor, v.Local as Local,"
        " l.FILIAL as Filial, o.[Observações] as Obs, o.TIPOSV as TipoSv, i.HORAS as Horas, i.DATAPREV as Dataprev,"
        " s.CODIGO as Subconjunto, cp.DESCRICAO as Compartimento, s.MARCACUM as Acumulado, s.ParametroDurabilidade as [Parâmetro],"
        " t.CODIGO as [Código do Serviço], t.DESCRICAO as [Descrição do serviço], coalesce(i.ACUMINT, i.ACUMDISP) as Previsto,"
        " s.MARCACUM - coalesce(i.ACUMINT, i.ACUMDISP) as Atraso"
        " from OSINTERNASM o inner join ITOSINTERNASM i on i.NUMOS = o.NUMOS"
        " inner join SUBCONJSM s on s.ID_SUBCONJ = i.SUBCONJUNTO"
        " inner join COMPARTSM cp on cp.CODIGO = s.COMPARTIMENTO"
        " inner join TABSER t on t.CODIGO = i.CODSERVICO"
        " inner join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO"
        " inner join [Veículo] v on v.[Veículo] = e.[Veículo]"
        " left outer join LOCAL l on l.LOCAL = v.Local"
        " where o.TIPOSV = 'P' and coalesce(o.Liberada, 'N') = 'S' and i.STATUS = 'P'");
    // Sorted by the two fields that form the group, then by delay. Ordem is not used for the sort
    // here, but it stays available to the filter.
    return QStringLiteral("select * from (select c.*, %1 as Status, %2 as Ordem from (%3) c) t\n/*WHERE*/\n"
                          "order by Compartimento, [Descrição do serviço], Atraso desc")
        .arg(sinal_de_alerta::ExpressaoDoStatus(QStringLiteral("c.UnidadeMedidor"), QStringLiteral("c.Atraso")),
             sinal_de_alerta::ExpressaoDaOrdem(QStringLiteral("c.UnidadeMedidor"), QStringLiteral("c.Atraso")), candidatos);
}

TRelatorioSinalDeAlertaSubconjuntosVisualizacao::TRelatorioSinalDeAlertaSubconjuntosVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    using sinal_de_alerta::Campo;
    setObjectName(QStringLiteral("RelatorioSinalDeAlertaSubconjuntosVisualizacao"));
    db::Dataset &d = SinalDeAlertaSubconjuntos;
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    d.setSql(Sql());
    // A coalesce of two dates, typed by hand as in the equipment listing so that the date format
    // of its column applies.
    d.addField(QString::fromUtf8("Data da Geração"), db::FieldType::DateTime);
    Relatorio.removeDataset(QLatin1String(sinal_de_alerta::kCampo));
    Relatorio.addDataset(QLatin1String(sinal_de_alerta::kCampo), d);
    Consultas << &d;

    const double largura = 790;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape,
                                                    QStringLiteral("Sinal de Alerta - Subconjuntos"), largura);
    // Holds the group's title in its upper 13 units and the column titles from 16 to 28, so both
    // are printed anew with each group.
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndServico"), QRectF(0, 70, largura, 30));
    // A new group starts when this joined text changes. That works only because the statement
    // sorts by the same two fields; in another order one service would be split over several
    // groups.
    grupo.setCondition(Campo("Compartimento") + QStringLiteral(" + ") + Campo("Descrição do serviço"));
    sinal_de_alerta::Negrito(grupo.addMemo(QStringLiteral("GrpServico"), QRectF(0, 0, largura, 13),
                                           Campo("Compartimento") + QStringLiteral(" - ") + Campo("Descrição do serviço")))
        .setFillColor(modelos::kCinzaDasLinhasPares);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 104, largura, 13));
    dados.setDataset(QLatin1String(sinal_de_alerta::kCampo));
    dados.setStretch(true);
    // Here `texto` is a finished expression and not a field name as in the equipment listing, so a
    // column can join a field with its unit.
    struct Coluna {
        const char *nome, *titulo;
        QString texto;
        double x, largura;
        report::DisplayFormat formato;
        bool direita;
    };
    const report::DisplayFormat numero = report::DisplayFormat::number(QStringLiteral("#,##0.##"));
    // Starts with a space, as it is appended straight after the figure in the Parametro column.
    const QString unidade = u' ' + Campo("UnidadeMedidor");
    // The unit has narrow columns of its own beside Acumulado and Atraso, so those figures keep
    // their number format and right alignment. The last column ends at 730 + 60 = 790, the page's
    // `largura`.
    for (const Coluna &c : {Coluna{"Equipamento", "Equipamento", Campo("Prefixo"), 0, 60, {}, false},
                            Coluna{"Modelo", "Modelo", Campo("Modelo"), 62, 50, {}, false}, Coluna{"Local", "Local", Campo("Local"), 114, 30, {}, false},
                            Coluna{"OS", "Nº da OSP", Campo("Código da OS"), 146, 70, {}, false},
                            Coluna{"Acumulado", "Acumulado Subconjunto", Campo("Acumulado"), 218, 70, numero, true},
                            Coluna{"UnidadeAcumulado", "", Campo("UnidadeMedidor"), 290, 10, {}, false},
                            Coluna{"Atraso", "Atraso", Campo("Atraso"), 302, 50, numero, true},
                            Coluna{"UnidadeAtraso", "", Campo("UnidadeMedidor"), 354, 10, {}, false},
                            Coluna{"Observacao", "Observações", Campo("Obs"), 366, 120, {}, false},
                            Coluna{"Data", "Data Abertura", Campo("Data da Geração"), 488, 56, report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")), false},
                            Coluna{"Status", "Status", Campo("Status"), 546, 54, {}, false},
                            Coluna{"Subconjunto", "Subconjunto", Campo("Subconjunto"), 602, 60, {}, false},
                            Coluna{"Parametro", "Parâmetro", Campo("Previsto") + unidade, 664, 64, {}, true},
                            Coluna{"Servico", "Código do Serviço", Campo("Código do Serviço"), 730, 60, {}, false}}) {
        report::Memo &t = sinal_de_alerta::Negrito(
            grupo.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 16, c.largura, 12), QString::fromUtf8(c.titulo)));
        // The titles sit in the group band at 16, while the cells start at 0 in the data band;
        // only x and the width must match for them to line up.
        sinal_de_alerta::Celula(dados, t, c.nome, QRectF(c.x, 0, c.largura, 12), c.texto, c.formato, c.direita);
    }
}

TRelatorioSinalDeAlertaSubconjuntos::TRelatorioSinalDeAlertaSubconjuntos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioSinalDeAlertaSubconjuntos"));
    setWindowTitle(QStringLiteral("Sinal de Alerta - Subconjuntos"));
    relatorios_da_frota::CamposDaListagem(Campos, TRelatorioSinalDeAlertaSubconjuntosVisualizacao::Sql());
    Inicializar();
    // The ordering controls are hidden because the groups depend on the statement's own order.
    clbCampos->hide();
    lblOrdem->hide();
}

TVisualizacaoDeRelatorio *TRelatorioSinalDeAlertaSubconjuntos::CriarTelaDeVisualizacao()
{
    return new TRelatorioSinalDeAlertaSubconjuntosVisualizacao(ui::mainWindow());
}

void AbrirRelatorioSinalDeAlertaSubconjuntos(std::unique_ptr<TSolicitante> solicitante)
{
    // The requester's ownership moves into the new window, and `solicitante` is empty afterwards.
    MostrarForm(new TRelatorioSinalDeAlertaSubconjuntos(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioSinalDeAlerta(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioSinalDeAlerta(ui::mainWindow(), std::move(solicitante)));
}
