/*
 * Prints the equipment models with their compartments and the components of each compartment, from
 * three queries chained as master and detail. Modelos feeds Compartmod through dtsModelos, and
 * Compartmod feeds Compartmodcp through dtsCompartmod, so the two lower queries follow the current
 * record of the one above. The layout mirrors that chain with master, detail and subdetail bands,
 * each bound to its dataset by name. The filter form opens the same Sql() without rows for its
 * columns and creates the preview when asked.
 */
#include "fleet/relatorios/ListagemDeModelos.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "fleet/relatorios/CamposDaListagem.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QLabel>
#include <QListWidget>

// The marker stands between the wrapped select and the order by, so a condition put there can use
// the aliases and still leaves a valid statement. Both joins are outer, so a model without a
// manufacturer or a group is still listed, with those columns null. The alias Modelo is used in
// three other places: the order by, the :Modelo parameter of the compartments and the layout's
// code field.
QString TListagemDeModelosVisualizacao::Sql()
{
    return QString::fromUtf8("select * from (select m.CODIGO as Modelo /*DD=MODELOSM.CODIGO*/, m.DESCRICAO as [Descrição], m.Ativo as Ativo,"
                             " m.[Seqüência] as [Seqüência], m.Fabricante as Fabricante, c.NOMECAD as [Nome fabricante], m.Grupo as Grupo,"
                             " g.DESCRICAO as [Descrição Grupo], m.[Combustível] as [Combustível], m.INDICEANT as INDICEANT, m.INDICEATR as INDICEATR,"
                             " '' as Referencias"
                             " from MODELOSM m left outer join CADASTRO c on c.NUMCAD = m.Fabricante"
                             " left outer join GRUPOEQSM g on g.CODIGO = m.Grupo) t\n/*WHERE*/\norder by Modelo");
}

TListagemDeModelosVisualizacao::TListagemDeModelosVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ListagemDeModelosVisualizacao"));
    intervencoes::PrepararConsulta(Modelos, Sql());
    // The inner join leaves out a compartment whose code has no entry in compartsm. Its
    // description comes from there, the other columns from compartmod.
    intervencoes::PrepararConsulta(Compartmod, QStringLiteral("SELECT compartmod.*, compartsm.descricao FROM compartmod"
                                                             " inner join compartsm on compartsm.codigo = compartmod.compartimento"
                                                             " where compartmod.modelo = :Modelo order by compartmod.Id_COMPARTMOD"));
    // The parameter :Modelo has the name of a column of Modelos, and this link is what supplies
    // its value. With a model M1 current, the query holds just the compartments whose modelo is
    // M1.
    Compartmod.setMasterSource(&dtsModelos);
    // Here the join to ref is outer, so a component with no matching reference still prints, with
    // its ident empty.
    intervencoes::PrepararConsulta(Compartmodcp, QStringLiteral("SELECT compartmodcp.*, ref.ident FROM compartmodcp"
                                                               " left outer join ref on ref.numref = compartmodcp.numref"
                                                               " where compartmodcp.id_compartmod = :Id_compartmod order by compartmodcp.ID"));
    // Same link one level down: :Id_compartmod takes the key of the current compartment, which
    // compartmod.* brings in, so that column must stay in the select above.
    Compartmodcp.setMasterSource(&dtsCompartmod);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    // These three names are the ones the bands and the bracketed fields use below. They differ
    // from the names of the dataset objects, as with Produtos for Compartmodcp.
    Relatorio.addDataset(QStringLiteral("frpCampos"), Modelos);
    Relatorio.addDataset(QStringLiteral("Compartimentos"), Compartmod);
    Relatorio.addDataset(QStringLiteral("Produtos"), Compartmodcp);
    Consultas << &Modelos << &Compartmod << &Compartmodcp;

    const double largura = 790;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape, QStringLiteral("Listagem de Modelos"), largura);
    report::Band &modelo = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndModelo"), QRectF(0, 50, largura, 44));
    modelo.setDataset(QStringLiteral("frpCampos"));
    // Each model starts a page, so its compartments and components are never printed under another
    // model's heading.
    modelo.setStartNewPage(true);
    // A caption and its value on the model band: nome completes the names of both memos, x and y
    // place the caption, and largura is the width of the value alone.
    struct Par {
        const char *nome, *rotulo;
        QString texto;
        double x, y, largura;
    };
    for (const Par &p : {Par{"Codigo", "Código", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Modelo"), 0, 0, 80},
                         Par{"Descricao", "Descrição", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Descrição"), 130, 0, 300},
                         Par{"Sequencia", "Seqüência", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Seqüência"), 500, 0, 100},
                         Par{"Fabricante", "Fabricante", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Nome fabricante"), 0, 16, 300},
                         Par{"Combustivel", "Combustível", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Combustível"), 380, 16, 100},
                         Par{"Antecipacao", "Índice Antecipação", relatorios_da_frota::CampoDoRelatorio("frpCampos", "INDICEANT"), 0, 30, 60},
                         Par{"Atraso", "Atraso", relatorios_da_frota::CampoDoRelatorio("frpCampos", "INDICEATR"), 200, 30, 60}}) {
        // The caption is 110 wide and the value begins 112 after its left edge. For Codigo, at x 0
        // with a width of 80, the caption runs from 0 to 110 and the value from 112 to 192.
        relatorios_da_frota::RotuloEmNegrito(modelo, QStringLiteral("Rot") + QLatin1String(p.nome), p.x, p.y, 110, p.rotulo);
        modelo.addMemo(QStringLiteral("Det") + QLatin1String(p.nome), QRectF(p.x + 112, p.y, p.largura, 12), p.texto);
    }
    report::Band &compartimento = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndCompartimento"), QRectF(0, 100, largura, 30));
    compartimento.setDataset(QStringLiteral("Compartimentos"));
    relatorios_da_frota::RotuloEmNegrito(compartimento, QStringLiteral("RotCompartimento"), 0, 0, 100, "Compartimento");
    relatorios_da_frota::RotuloEmNegrito(compartimento, QStringLiteral("RotComplemento"), 200, 0, 100, "Complemento");
    relatorios_da_frota::RotuloEmNegrito(compartimento, QStringLiteral("RotDescricaoCompartimento"), 400, 0, 100, "Descrição");
    // Captions and values alternate in steps of 100, the first two values being 98 wide to keep 2
    // free before the next caption; the description takes the rest, from 500 to 790.
    compartimento.addMemo(QStringLiteral("DetCompartimento"), QRectF(100, 0, 98, 12), relatorios_da_frota::CampoDoRelatorio("Compartimentos", "Compartimento"));
    compartimento.addMemo(QStringLiteral("DetComplemento"), QRectF(300, 0, 98, 12), relatorios_da_frota::CampoDoRelatorio("Compartimentos", "Complemento"));
    compartimento.addMemo(QStringLiteral("DetDescricaoCompartimento"), QRectF(500, 0, 290, 12), relatorios_da_frota::CampoDoRelatorio("Compartimentos", "descricao"));
    relatorios_da_frota::RotuloEmNegrito(compartimento, QStringLiteral("RotComponentes"), 20, 16, 300, "Componentes do compartimento:");
    report::Band &cabProdutos = pagina.addBand(report::BandType::SubdetailHeader, QStringLiteral("bndCabProdutos"), QRectF(0, 134, largura, 14));
    report::Band &produto = pagina.addBand(report::BandType::SubdetailData, QStringLiteral("bndProduto"), QRectF(0, 152, largura, 13));
    produto.setDataset(QStringLiteral("Produtos"));
    double x = 20;
    for (const auto &[nome, titulo, campo, largo] : {std::tuple{"Numero", "Número", "ID", 60.0}, std::tuple{"ComplementoProduto", "Complemento", "Complemento", 150.0},
                                                     std::tuple{"Quantidade", "Quantidade", "Qtde", 70.0}, std::tuple{"CodigoProduto", "Código", "NUMREF", 70.0},
                                                     std::tuple{"DescricaoProduto", "Descrição", "ident", 300.0}}) {
        relatorios_da_frota::RotuloEmNegrito(cabProdutos, QStringLiteral("Cab") + QLatin1String(nome), x, 0, largo, titulo);
        produto.addMemo(QStringLiteral("Det") + QLatin1String(nome), QRectF(x, 0, largo, 12), relatorios_da_frota::CampoDoRelatorio("Produtos", campo));
        // Caption and value share the x before it moves on, which keeps them aligned. The columns
        // start at 20, 82, 234, 306 and 378, and the last one ends at 678, inside the 790.
        x += largo + 2;
    }
}

TListagemDeModelos::TListagemDeModelos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemDeModelos"));
    setWindowTitle(QStringLiteral("Listagem de Modelos"));
    relatorios_da_frota::CamposDaListagem(Campos, TListagemDeModelosVisualizacao::Sql());
    Inicializar();
    // The order is fixed by the order by in Sql(), so the operator is not offered the field list
    // or its caption.
    clbCampos->hide();
    lblOrdem->hide();
}

TVisualizacaoDeRelatorio *TListagemDeModelos::CriarTelaDeVisualizacao()
{
    return new TListagemDeModelosVisualizacao(ui::mainWindow());
}

void AbrirListagemDeModelos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeModelos(ui::mainWindow(), std::move(solicitante)));
}
