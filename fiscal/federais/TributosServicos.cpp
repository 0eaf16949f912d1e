/*
 * Lists service notes with their ISS and IRRF, then sums up both taxes by rate. The window gathers
 * the operator's filter and a checkbox on which IRRF to count, and copies the checkbox into the
 * preview. Calcular folds the query's item rows into three datasets, Livro, Totais and Resumo,
 * which the bands of MontarServicos name in their expressions. Those names are matched as text, so
 * a rename must be made on both sides. The rows of a note must arrive together, which the query's
 * order by ensures.
 */
#include "fiscal/federais/TributosServicos.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QLabel>

#include <cmath>
#include <map>

namespace fiscal::federais {

namespace {

// One row per service item of the notes settled, pending or invoiced; the operator's filter joins
// the fixed conditions.
const char *const kItensDeServico =
    "select docrec.coddoc, docrec.numdoc, docrec.serdoc, docrec.numint, docrec.dataemi, docrec.cliente, cadastro.nomecad, Cliente.RetemISS,\n"
    "  docrec.filial, docrec.valorlcto, docrec.totitens, docrec.irrf as IRRFDoDocumento, docrec.IRRFRecolhido, docrecit.valor, docrecit.qtde,\n"
    "  docrecit.iss, docrecit.irrf as IRRFDoItem, ref.irrf as AliquotaIRRF\n"
    "from docrec inner join docrecit on docrecit.numint = docrec.numint inner join ref on ref.numref = docrecit.numref\n"
    "  left join cadastro on cadastro.numcad = docrec.cliente left join Cliente on Cliente.cliente = docrec.cliente\n"
    "where docrec.sitpgto in ('Q', 'P', 'T') and docrec.tipo = 'Nota de serviço' and ref.tipo = 'S' /*WHERE*/\n"
    "order by docrec.coddoc, docrec.numdoc, docrec.serdoc, docrec.numint";

// Gives the filter its columns, not notes to print. kNomesDoFiltro pairs with these columns by
// position, so a column added, dropped or moved here needs the same change there.
const char *const kCamposDosServicos =
    "select docrec.coddoc, docrec.numdoc, docrec.serdoc, docrec.numint, docrec.dataemi, docrec.cliente, cadastro.nomecad as [Nome do cliente],\n"
    "  Cliente.RetemISS, docrec.filial, ref.tipref as [Grupo de produtos]\n"
    "from docrec inner join docrecit on docrecit.numint = docrec.numint inner join ref on ref.numref = docrecit.numref\n"
    "  left join cadastro on cadastro.numcad = docrec.cliente left join Cliente on Cliente.cliente = docrec.cliente\n"
    "where docrec.numint = -1";

// The filter joins the where clause of kItensDeServico, where the alias [Nome do cliente] does not
// exist and a bare numint would be ambiguous between docrec and docrecit. Any table named here
// must also be joined there.
const char *const kNomesDoFiltro[] = {"docrec.coddoc", "docrec.numdoc", "docrec.serdoc", "docrec.numint", "docrec.dataemi",
                                      "docrec.cliente", "cadastro.nomecad", "Cliente.RetemISS", "docrec.filial", "ref.tipref"};

constexpr double kLarguraDosServicos = 1040;

void MontarServicos(report::Report &r)
{
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, kLarguraDosServicos, 36));
    Texto(cab, QStringLiteral("memTitulo"), QRectF(0, 0, kLarguraDosServicos, 16), QString::fromUtf8("Apuração de tributos de serviços"), 12, true,
          Qt::AlignHCenter | Qt::AlignTop);
    // One table drives both the headings and the detail cells, which keeps them aligned. Campo
    // must be a column name of the Livro lines built in Calcular; Valor marks the right-aligned
    // money columns.
    const struct {
        const char *Nome, *Cabecalho, *Campo;
        double X, Largura;
        bool Valor;
    } colunas[] = {{"DetDocumento", "Documento", "Documento", 0, 120, false}, {"DetEmissao", "Emissão", "Emissao", 122, 70, false},
                   {"DetCliente", "Cliente", "ClienteENome", 194, 300, false}, {"DetFilial", "Filial", "filial", 496, 40, false},
                   {"DetServicos", "Valor dos serviços", "totitens", 538, 120, true}, {"DetLiquido", "Valor líquido", "valorlcto", 660, 120, true},
                   {"DetIRRF", "IRRF", "irrf", 782, 120, true},                {"DetISS", "ISS", "iss", 904, 120, true}};
    for (const auto &c : colunas)
        Texto(cab, QStringLiteral("Cab") + QString::fromLatin1(c.Nome).mid(3), QRectF(c.X, 22, c.Largura, 10), QString::fromUtf8(c.Cabecalho), 7, true,
              (c.Valor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    report::Band &docs = p.addBand(report::BandType::MasterData, QStringLiteral("bndDocumentos"), QRectF(0, 40, kLarguraDosServicos, 11));
    docs.setDataset(QStringLiteral("Livro"));
    for (const auto &c : colunas) {
        const QString e = QStringLiteral("[Livro.\"%1\"]").arg(QString::fromLatin1(c.Campo));
        if (c.Valor)
            Valor(docs, QString::fromLatin1(c.Nome), QRectF(c.X, 0, c.Largura, 11), e);
        else
            Texto(docs, QString::fromLatin1(c.Nome), QRectF(c.X, 0, c.Largura, 11), e);
    }
    report::Band &totais = p.addBand(report::BandType::MasterData, QStringLiteral("bndTotais"), QRectF(0, 56, kLarguraDosServicos, 13));
    totais.setDataset(QStringLiteral("Totais"));
    Texto(totais, QStringLiteral("TotRotulo"), QRectF(0, 1, 300, 11), QStringLiteral("Total:"), 7, true);
    // The x values and the width of 120 repeat those in colunas, so moving a money column there
    // means moving its total here.
    for (const auto &[nome, campo, x] : {std::tuple{"TotServicos", "totitens", 538.0}, std::tuple{"TotLiquido", "valorlcto", 660.0},
                                         std::tuple{"TotIRRF", "irrf", 782.0}, std::tuple{"TotISS", "iss", 904.0}})
        Valor(totais, QString::fromLatin1(nome), QRectF(x, 1, 120, 11), QStringLiteral("[Totais.\"%1\"]").arg(QString::fromLatin1(campo)), 7, true);
    // the summary: its head, a line per rate, each tax's sum and the total as lines of their own
    report::Band &resumo = p.addBand(report::BandType::MasterData, QStringLiteral("bndResumo"), QRectF(0, 74, kLarguraDosServicos, 11));
    // These cells are plain text because the dataset mixes captions, headings, rates and sums in
    // the same columns; Calcular formats the numbers beforehand.
    resumo.setDataset(QStringLiteral("Resumo"));
    Texto(resumo, QStringLiteral("ResImposto"), QRectF(0, 0, 200, 11), QStringLiteral("[Resumo.\"Imposto\"]"));
    Texto(resumo, QStringLiteral("ResAliquota"), QRectF(202, 0, 100, 11), QStringLiteral("[Resumo.\"Aliquota\"]"), 7, false, Qt::AlignRight | Qt::AlignTop);
    Texto(resumo, QStringLiteral("ResBase"), QRectF(304, 0, 120, 11), QStringLiteral("[Resumo.\"Base\"]"), 7, false, Qt::AlignRight | Qt::AlignTop);
    Texto(resumo, QStringLiteral("ResValor"), QRectF(426, 0, 120, 11), QStringLiteral("[Resumo.\"Valor\"]"), 7, false, Qt::AlignRight | Qt::AlignTop);
}

QString Dinheiro(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Halves go away from zero: 10.125 gives 1012.5, then 1013, then 10.13.
double Centavos(double v)
{
    return std::round(v * 100) / 100;
}

}

QStringList ConsultaDosTributosServicos()
{
    return QString::fromUtf8(kItensDeServico).split(u'\n');
}

TRelatorioTributosServicosVisualizacao::TRelatorioTributosServicosVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("RelatorioTributosServicosVisualizacao"),
                               QString::fromUtf8("Apuração de tributos de serviços: Listagem"), ConsultaDosTributosServicos())
{
    MontarServicos(Relatorio);
}

// Folds the item rows into notes in one pass. totitens, valorlcto and the note's IRRF repeat on
// each item row, so they are taken only when numint changes: a note of 300 with three items adds
// 300, not 900. ISS is rebuilt from the items, so a filter that keeps only some of a note's items
// narrows its ISS and the summary but not those three figures.
void TRelatorioTributosServicosVisualizacao::Calcular()
{
    const QStringList colunas{QStringLiteral("Documento"), QStringLiteral("Emissao"), QStringLiteral("ClienteENome"), QStringLiteral("filial"),
                              QStringLiteral("totitens"),  QStringLiteral("valorlcto"), QStringLiteral("irrf"), QStringLiteral("iss")};
    std::vector<TLinhaDoLivro> documentos;
    double totServicos = 0, totLiquido = 0, totIRRF = 0, totISS = 0;
    // rate -> base, value; the ISS rate empty for an item of no value
    std::map<std::pair<bool, double>, std::pair<double, double>> iss;
    std::map<double, std::pair<double, double>> irrf;
    QVariant atual;
    double issDoDocumento = 0;
    // A note's ISS is known only after its last item, so its line is stored with 0 and completed
    // here, at the index iss has in colunas. Items are summed first and rounded once: two of 1.004
    // give 2.008 and print 2.01, where rounding each would give 2.00.
    const auto fecharDocumento = [&] {
        if (!documentos.empty()) {
            documentos.back().Valores[7] = Centavos(issDoDocumento);
            totISS += Centavos(issDoDocumento);
        }
        issDoDocumento = 0;
    };
    for (const TLinhaDoLivro &l : LinhasDaConsulta()) {
        const auto texto = [&l](const char *c) { return l.Valor(QString::fromLatin1(c)).toString().trimmed(); };
        // When this is false the note shows an IRRF of 0 and its items add no IRRF value to the
        // summary, though their base still enters the rate's group.
        const bool conta = ConsiderarNaoImpressas || texto("IRRFRecolhido").compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0;
        // The previous note must be closed before the new line is pushed, since fecharDocumento
        // writes to the last line of documentos.
        if (l.Valor(QStringLiteral("numint")) != atual) {
            fecharDocumento();
            atual = l.Valor(QStringLiteral("numint"));
            const double irrfDoDocumento = conta ? Numero(l.Valor(QStringLiteral("IRRFDoDocumento"))) : 0;
            documentos.push_back(Linha(colunas, {texto("coddoc") + u' ' + texto("numdoc") + u' ' + texto("serdoc"),
                                                 l.Valor(QStringLiteral("dataemi")).toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                                                 texto("cliente") + QStringLiteral(" - ") + texto("nomecad"), texto("filial"),
                                                 Numero(l.Valor(QStringLiteral("totitens"))), Numero(l.Valor(QStringLiteral("valorlcto"))),
                                                 irrfDoDocumento, 0.0}));
            totServicos += Numero(l.Valor(QStringLiteral("totitens")));
            totLiquido += Numero(l.Valor(QStringLiteral("valorlcto")));
            totIRRF += irrfDoDocumento;
        }
        const double qtde = Numero(l.Valor(QStringLiteral("qtde")));
        // valor and iss are amounts per unit: 2 units at 50 with an iss of 2.50 give a base of 100
        // and an ISS of 5.
        const double base = Numero(l.Valor(QStringLiteral("valor"))) * qtde;
        const double issDoItem = Numero(l.Valor(QStringLiteral("iss"))) * qtde;
        issDoDocumento += issDoItem;
        const bool semValor = base == 0;
        // The rate is a percentage kept to one decimal: 5 over 100 gives 1000 * 5 / 100 = 50, then
        // 5.0. Rounding lets 1.96% and 2.04% share the 2.0 group. Items without a base skip the
        // division and gather under true, which sorts after the rated groups.
        auto &g = iss[{semValor, semValor ? 0.0 : std::round(1000 * issDoItem / base) / 10}];
        g.first += base;
        g.second += issDoItem;
        auto &h = irrf[Numero(l.Valor(QStringLiteral("AliquotaIRRF")))];
        h.first += base;
        if (conta)
            h.second += Numero(l.Valor(QStringLiteral("IRRFDoItem"))) * qtde;
    }
    // No later row closes the last note, and it must be complete before documentos is moved away.
    fecharDocumento();
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), std::move(documentos)));
    std::vector<TLinhaDoLivro> totais{Linha({QStringLiteral("totitens"), QStringLiteral("valorlcto"), QStringLiteral("irrf"), QStringLiteral("iss")},
                                            {Centavos(totServicos), Centavos(totLiquido), Centavos(totIRRF), Centavos(totISS)})};
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Totais"), std::move(totais)));

    const QStringList cr{QStringLiteral("Imposto"), QStringLiteral("Aliquota"), QStringLiteral("Base"), QStringLiteral("Valor")};
    // Caption and headings are stored as data lines, so with no notes the summary still prints
    // them and a total of 0,00.
    std::vector<TLinhaDoLivro> resumo{Linha(cr, {QStringLiteral("Resumo por imposto:"), QString(), QString(), QString()}),
                                      Linha(cr, {QStringLiteral("Imposto"), QStringLiteral("Aliquota"), QStringLiteral("Base"), QStringLiteral("Valor")})};
    const auto aliquota = [](double a) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(a, 'f', 1) + u'%'; };
    double geral = 0;
    double soma = 0;
    // Rates come out in ascending order, and soma adds the rounded values so that the subtotal
    // equals the lines above it.
    for (const auto &[chave, v] : iss) {
        resumo.push_back(Linha(cr, {QStringLiteral("ISS"), chave.first ? QString() : aliquota(chave.second), Dinheiro(v.first), Dinheiro(Centavos(v.second))}));
        soma += Centavos(v.second);
    }
    if (!iss.empty())
        resumo.push_back(Linha(cr, {QString(), QString(), QString(), Dinheiro(soma)}));
    // soma serves both taxes, so it is added to the grand total and cleared before the IRRF loop.
    geral += soma;
    soma = 0;
    for (const auto &[a, v] : irrf) {
        resumo.push_back(Linha(cr, {QStringLiteral("IRRF"), aliquota(a), Dinheiro(v.first), Dinheiro(Centavos(v.second))}));
        soma += Centavos(v.second);
    }
    if (!irrf.empty())
        resumo.push_back(Linha(cr, {QString(), QString(), QString(), Dinheiro(soma)}));
    geral += soma;
    resumo.push_back(Linha(cr, {QStringLiteral("Total:"), QString(), QString(), Dinheiro(geral)}));
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Resumo"), std::move(resumo)));
}

TRelatorioTributosServicos::TRelatorioTributosServicos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeDeclaracao(dono, QStringLiteral("RelatorioTributosServicos"), QString::fromUtf8("Apuração de tributos de serviços: Listagem"),
                             QString::fromUtf8(kCamposDosServicos), std::move(solicitante), false)
{
    // the filter alone restricts it
    for (QLabel *l : pgnOpcoes->findChildren<QLabel *>())
        if (l->buddy() == edtFilial || l->buddy() == cbxFilial)
            l->hide();
    edtFilial->hide();
    cbxFilial->hide();
    cbxConsiderarNaoImpressas = new QCheckBox(QStringLiteral("&Considerar IRRF de notas fiscais não impressas"), pgnOpcoes);
    cbxConsiderarNaoImpressas->setObjectName(QStringLiteral("cbxConsiderarNaoImpressas"));
    AdicionarNaPagina(QString(), cbxConsiderarNaoImpressas);
    Inicializar();
    // Entry i takes name i; stopping at the shorter list keeps a mismatch from reading past either
    // end.
    for (size_t i = 0; i < CamposDoFiltro.size() && i < std::size(kNomesDoFiltro); ++i)
        CamposDoFiltro[i].NomeCompleto = QString::fromLatin1(kNomesDoFiltro[i]);
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioTributosServicos::CriarTelaDeVisualizacao()
{
    return new TRelatorioTributosServicosVisualizacao(ui::mainWindow());
}

void TRelatorioTributosServicos::PrepararTelaDeVisualizacao()
{
    // Calcular reads only the preview's own flag, so the checkbox has to be copied over. If there
    // is no preview of this class, the cast gives null and nothing is set.
    TRelatorioDeDeclaracao::PrepararTelaDeVisualizacao();
    if (auto *tela = qobject_cast<TRelatorioTributosServicosVisualizacao *>(ObterTelaDeVisualizacao()))
        tela->ConsiderarNaoImpressas = cbxConsiderarNaoImpressas->isChecked();
}

void AbrirRelatorioTributosServicos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioTributosServicos(ui::mainWindow(), std::move(solicitante)));
}

}
