/*
 * Prints the DIFAL of a branch's exit items, grouped by origin and destination state with totals
 * for both. The form prepares the filter and creates the preview, whose constructor lays out the
 * page; Calcular then adds labels, group keys and totals to the fetched rows and registers them as
 * "Livro". The query multiplies each unit amount by the quantity and rounds it to two places per
 * item, so the totals add figures already rounded. Its sort by origin and destination has to match
 * the group bands, which break where their key changes.
 */
#include "fiscal/declaracoes/RelatorioDeDIFAL.h"

#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

namespace fiscal {

namespace difal {

// An item is read once whatever the number of its document's fiscal rows; the origin is the
// branch's state.
const char *const kDIFAL =
    "select * from (\n"
    "select distinct i.NUMINT as Interno, i.ID_ITEM as id_item, f.CODDOC as Documento, f.NUMDOC as [Número], f.NUMCAD as Cadastro,\n"
    "  c.NOMECAD as Nome, i.NUMREF as Produto, r.Ident as [Descrição], fi.ESTADO as EstadoOrigem, f.ESTADO as Estado,\n"
    "  round(coalesce(i.ICMSFCPUFDest, 0) * coalesce(i.QTDE, 0), 2) as ICMSFCPUFDest,\n"
    "  round(coalesce(i.ICMSUFRemet, 0) * coalesce(i.QTDE, 0), 2) as ICMSUFRemet,\n"
    "  round(coalesce(i.ICMSUFDest, 0) * coalesce(i.QTDE, 0), 2) as ICMSUFDest,\n"
    "  ed.Nome as [Nome Estado], eo.Nome as [Nome Estado Origem]\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f\n"
    "  inner join DOCRECIT i on i.NUMINT = f.NUMINT\n"
    "  inner join REF r on r.Numref = i.NUMREF\n"
    "  inner join FILIAL fi on fi.FILIAL = f.FILIAL\n"
    "  inner join Estados ed on ed.Estado = f.ESTADO\n"
    "  inner join Estados eo on eo.Estado = fi.ESTADO\n"
    "  left join CADASTRO c on c.NUMCAD = f.NUMCAD\n"
    "where f.Tabela = 'DOCREC' and f.[Situação] <> 'Cancelado'\n"
    "  and f.Bloco not in ('ICMS ST DOCPAG ENTRADA', 'ICMS ST DOCREC ENTRADA', 'DESPESAS DOCREC SAÍDA') and f.FILIAL = :FILIAL\n"
    "  and round(coalesce(i.ICMSUFDest, 0) * coalesce(i.QTDE, 0), 2) > 0\n"
    ") s /*WHERE*/\n"
    "order by EstadoOrigem, Estado, Interno, id_item";

// The filter's fields, as the derived table names them.
const char *const kCampos =
    "select 0 as Interno, 0 as id_item, '' as [Número], 0 as Cadastro, '' as Nome, 0 as Produto, '' as [Descrição],\n"
    "  '' as EstadoOrigem, '' as Estado, 0.0 as ICMSFCPUFDest, 0.0 as ICMSUFRemet, 0.0 as ICMSUFDest, '' as Documento\n"
    "from PEMPRESA where 1 = 0";

// Width of the bands in the report's units; the last column ends at 646 + 70 = 716.
constexpr double kLargura = 718;

// One printed column, shared by the headings, the detail line and the totals. valor marks an
// amount, which is aligned right. The headings Origem and Destino stand over amounts here, while
// the "Livro" columns of the same names hold the states' labels.
struct TColuna {
    const char *nome, *cabecalho, *campo;
    double x, largura;
    bool valor;
};
const TColuna kColunas[] = {
    {"DetInterno", "Interno", "Interno", 0, 44, false},
    {"DetDocumento", "Documento", "DocumentoENumero", 46, 70, false},
    {"DetCadastro", "Cadastro", "CadastroENome", 118, 190, false},
    {"DetProduto", "Produto", "ProdutoEDescricao", 310, 190, false},
    {"DetFCP", "FCP", "ICMSFCPUFDest", 502, 70, true},
    {"DetOrigem", "Origem", "ICMSUFRemet", 574, 70, true},
    {"DetDestino", "Destino", "ICMSUFDest", 646, 70, true},
};

// Fills a group footer with its label and the three totals. grupo is the prefix of the total
// columns that Calcular adds: "GD" with ICMSUFDest reads GD_ICMSUFDest.
void Totais(report::Band &b, const QString &prefixo, const QString &rotulo, const QString &grupo)
{
    Texto(b, prefixo + QStringLiteral("Rotulo"), QRectF(0, 2, 500, 11), rotulo, 7.5, true);
    // Picks the amounts by position: entries 4 to 6 of kColunas. A column inserted before them, or
    // a new amount at the end, means changing these bounds.
    for (int k = 4; k < 7; ++k) {
        const TColuna &c = kColunas[k];
        Valor(b, prefixo + QString::fromUtf8(c.nome).mid(3), QRectF(c.x, 2, c.largura, 11),
              QStringLiteral("[Livro.\"%1_%2\"]").arg(grupo, QString::fromUtf8(c.campo)), 7.5, true);
    }
}

// Lays out two nested groups around the item line, taking the positions from kColunas so that
// headings, values and totals line up.
void MontarLayout(report::Report &r)
{
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    report::Band &titulo = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, kLargura, 44));
    Texto(titulo, QStringLiteral("memTitulo"), QRectF(0, 0, kLargura, 16), QStringLiteral("Relatório DIFAL"), 12, true, Qt::AlignHCenter | Qt::AlignTop);
    Texto(titulo, QStringLiteral("memFirma"), QRectF(0, 20, kLargura * 0.6, 11), QStringLiteral("[Empresa.\"Firma\"]"), 8);
    Texto(titulo, QStringLiteral("memPeriodo"), QRectF(0, 32, kLargura * 0.6, 11), QString::fromUtf8("Período: [DATAINI] a [DATAFIM]"), 8);

    // Added before the destination's header, which makes the origin the outer group.
    report::Band &origem = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndOrigem"), QRectF(0, 50, kLargura, 14));
    origem.setCondition(QStringLiteral("[Livro.\"EstadoOrigem\"]"));
    Texto(origem, QStringLiteral("memOrigem"), QRectF(0, 2, kLargura, 11), QStringLiteral("Estado Origem: [Livro.\"Origem\"]"), 8, true);
    report::Band &destino = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndDestino"), QRectF(0, 70, kLargura, 26));
    // Breaks on the combined key and not on the state alone, so the same destination under another
    // origin opens a group of its own.
    destino.setCondition(QStringLiteral("[Livro.\"GrupoDestino\"]"));
    Texto(destino, QStringLiteral("memDestino"), QRectF(10, 2, kLargura, 11), QStringLiteral("Estado Destino: [Livro.\"Destino\"]"), 8, true);
    // The headings belong to the destination's header, so they are printed again with each
    // destination.
    for (const TColuna &c : kColunas)
        Texto(destino, QStringLiteral("Cab") + QString::fromUtf8(c.nome).mid(3), QRectF(c.x, 14, c.largura, 10), QString::fromUtf8(c.cabecalho), 6.5,
              true, (c.valor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);

    report::Band &itens = p.addBand(report::BandType::MasterData, QStringLiteral("bndItens"), QRectF(0, 100, kLargura, 11));
    itens.setDataset(QStringLiteral("Livro"));
    // Some of these fields, such as DocumentoENumero, are not in the query; Calcular must have
    // added them before the report runs.
    for (const TColuna &c : kColunas) {
        const QString expressao = QStringLiteral("[Livro.\"%1\"]").arg(QString::fromUtf8(c.campo));
        if (c.valor)
            Valor(itens, QString::fromUtf8(c.nome), QRectF(c.x, 0, c.largura, 11), expressao);
        else
            Texto(itens, QString::fromUtf8(c.nome), QRectF(c.x, 0, c.largura, 11), expressao);
    }
    // the destination's footer closes the inner group, so it comes first
    report::Band &rodDestino = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalDestino"), QRectF(0, 120, kLargura, 15));
    // The prefix keeps memo names apart between the two footers: TotDestinoFCP here, TotOrigemFCP
    // in the next one.
    Totais(rodDestino, QStringLiteral("TotDestino"), QStringLiteral("Totais de:  [Livro.\"Destino\"]"), QStringLiteral("GD"));
    report::Band &rodOrigem = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalOrigem"), QRectF(0, 140, kLargura, 15));
    Totais(rodOrigem, QStringLiteral("TotOrigem"), QStringLiteral("Totais de : [Livro.\"Origem\"]"), QStringLiteral("GO"));
}

}

// The operator's filter applies outside the derived table, so it compares the computed amounts: an
// item with a unit ICMSUFDest of 1.25 and quantity 4 is matched as 5.00.
QStringList ConsultaDoDIFAL()
{
    return QString::fromUtf8(difal::kDIFAL).split(u'\n');
}

// The layout is ready from construction; the dataset it names is added by Calcular.
TRelatorioDeDIFALVisualizacao::TRelatorioDeDIFALVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("RelatorioDeDIFALVisualizacao"), QStringLiteral("Relatório DIFAL"), ConsultaDoDIFAL())
{
    difal::MontarLayout(Relatorio);
}

// Adds the printed texts first, then the totals, and hands over the rows at the end. The totals
// need GrupoDestino, so that column has to be added before they are computed.
void TRelatorioDeDIFALVisualizacao::Calcular()
{
    std::vector<TLinhaDoLivro> linhas = LinhasDaConsulta();
    // Trims the value, so padding from fixed-width columns does not get into the joined labels.
    const auto texto = [&linhas](size_t i, const char *c) { return linhas[i].Valor(QString::fromUtf8(c)).toString().trimmed(); };
    AcrescentarColuna(linhas, QStringLiteral("Origem"),
                      [&](size_t i) { return texto(i, "EstadoOrigem") + QStringLiteral(" - ") + texto(i, "Nome Estado Origem"); });
    AcrescentarColuna(linhas, QStringLiteral("Destino"), [&](size_t i) { return texto(i, "Estado") + QStringLiteral(" - ") + texto(i, "Nome Estado"); });
    // Origin SP and destination RJ give "SP/RJ", the key shared by the destination band and its
    // totals.
    AcrescentarColuna(linhas, QStringLiteral("GrupoDestino"), [&](size_t i) { return texto(i, "EstadoOrigem") + u'/' + texto(i, "Estado"); });
    AcrescentarColuna(linhas, QStringLiteral("DocumentoENumero"), [&](size_t i) { return texto(i, "Documento") + u' ' + texto(i, "Número"); });
    AcrescentarColuna(linhas, QStringLiteral("CadastroENome"), [&](size_t i) { return texto(i, "Cadastro") + QStringLiteral(" - ") + texto(i, "Nome"); });
    AcrescentarColuna(linhas, QStringLiteral("ProdutoEDescricao"),
                      [&](size_t i) { return texto(i, "Produto") + QStringLiteral(" - ") + texto(i, "Descrição"); });
    // The same keys as the conditions of the two header bands; if one changed alone, a footer
    // would show the total of a different set of rows.
    const auto porOrigem = [](const TLinhaDoLivro &l) { return l.Valor(QStringLiteral("EstadoOrigem")).toString(); };
    const auto porDestino = [](const TLinhaDoLivro &l) { return l.Valor(QStringLiteral("GrupoDestino")).toString(); };
    // Produces six columns, GO_ and GD_ for each of the three amounts, under the names that Totais
    // composes.
    for (const char *c : {"ICMSFCPUFDest", "ICMSUFRemet", "ICMSUFDest"}) {
        SomarPorGrupo(linhas, porOrigem, QString::fromUtf8(c), QStringLiteral("GO_") + QString::fromUtf8(c));
        SomarPorGrupo(linhas, porDestino, QString::fromUtf8(c), QStringLiteral("GD_") + QString::fromUtf8(c));
    }
    // The rows are moved out here, and the lambdas above refer to linhas, so no column can be
    // added after this.
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), std::move(linhas)));
}

// The base receives the empty field query; what remains is to bind the filter to the derived
// table.
TRelatorioDeDIFAL::TRelatorioDeDIFAL(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeDeclaracao(dono, QStringLiteral("RelatorioDeDIFAL"), QStringLiteral("Relatório DIFAL"), QString::fromUtf8(difal::kCampos),
                             std::move(solicitante))
{
    // The conditions of the query are inside the derived table, so the filter outside it starts
    // its own WHERE.
    LigacaoDoFiltro = QStringLiteral("WHERE");
    Inicializar();
    // Field i of the filter is taken to be field i of Campos, up to the shorter of the two.
    // Quoting matters for names with accents such as Número, and "s." is the one alias the outer
    // select knows.
    for (size_t i = 0; i < CamposDoFiltro.size() && int(i) < Campos.fieldCount(); ++i)
        CamposDoFiltro[i].NomeCompleto = QStringLiteral("s.") + CitarIdentificadorSQL(Campos.field(int(i)).fieldName());
    // Left for last, when the filter's fields already have their full names.
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioDeDIFAL::CriarTelaDeVisualizacao()
{
    return new TRelatorioDeDIFALVisualizacao(ui::mainWindow());
}

void AbrirRelatorioDeDIFAL(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDeDIFAL(ui::mainWindow(), std::move(solicitante)));
}

}
