/*
 * Lists the composition catalogue from one SQL text used twice. The options window opens it with a
 * condition that is never true, just to learn its columns and choose which ones the filter shows;
 * the data form then carries the same text with its marker intact, so the filter works on the
 * column names the report prints. ObterQueryPrincipal hands the framework the form's dataset once
 * that form exists.
 */
#include "works/relatorios/ListagemDeServicos.h"

#include "platform/ui/MdiHost.h"
#include "works/relatorios/ModelosDaObra_p.h"

using namespace obra_modelos;

namespace {

class TVisualizacaoDaListagemDeServicos : public TVisualizacaoDeRelatorio {
public:
    explicit TVisualizacaoDaListagemDeServicos(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
    {
        setObjectName(QStringLiteral("ListagemDeServicosVisualizacao"));
    }
    db::Dataset Servicos{QStringLiteral("Servicos")};
};

} // namespace

// Left joins keep a composition without items as one row with empty item columns, and an item
// whose REF row names no composition with an empty parent. The inner select is wrapped as `m` so
// that a condition at the marker can use aliases such as [Serviço pai], which SQL does not accept
// in the where of the select that defines them.
QString SqlDaListagemDeServicos()
{
    return QString::fromUtf8("select * from (select s.[Número], s.[Descrição], s.Unidade, i.Identificador as Item, i.Material, r.IDENT as Ident, "
                             "i.Qtde, i.FatorProdutivo, p.[Número] as [Serviço pai], p.[Descrição] as [Descricao Serviço pai] "
                             "from [Serviço] s left join [ItensServiço] i on i.[Serviço] = s.[Número] "
                             "left join REF r on r.NUMREF = i.Material left join [Serviço] p on p.[Número] = r.[Serviço]) m "
                             "/*where*/ order by [Número], Item");
}

TListagemDeServicos::TListagemDeServicos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemDeServicos"));
    setWindowTitle(QString::fromUtf8("Listagem de serviços"));
    if (ModuloDados) {
        // the catalogue's own columns offered to the filter
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // Left as it is, the marker is a plain SQL comment and opening would read the whole
        // catalogue; the false condition brings the columns and no rows.
        Campos.setSql(SqlDaListagemDeServicos().replace(QStringLiteral("/*where*/"), QStringLiteral("where 1 = 0")));
        Campos.open();
        for (int i = 0; i < Campos.fieldCount(); ++i) {
            db::Field &f = Campos.field(i);
            const QString nome = f.fieldName();
            f.setVisible(nome == QString::fromUtf8("Número") || nome == QString::fromUtf8("Descrição") || nome == QStringLiteral("Unidade"));
        }
    }
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TListagemDeServicos::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoDaListagemDeServicos(ui::mainWindow());
    if (ModuloDados)
        tela->Servicos.setConnection(&ModuloDados->Empresa);
    tela->Servicos.setLockType(db::LockType::ReadOnly);
    tela->Servicos.setSql(SqlDaListagemDeServicos());
    tela->Relatorio.addDataset(tela->Servicos.name(), tela->Servicos);
    tela->Consultas << &tela->Servicos;
    report::Page &pagina =
        modelos::PaginaComTitulo(tela->Relatorio, report::paper::A4, report::Orientation::Landscape, QString::fromUtf8("Listagem de serviços"), 780);
    // The widths add up to 50+220+30+50+200+60+50+120 = 780, the width given to the title, so
    // widening one column means narrowing another.
    modelos::Colunas(pagina, QStringLiteral("Servicos"),
                     {{"Numero", "Número", Campo("Servicos", "Número"), 50, {}, true},
                      {"Descricao", "Descrição", Campo("Servicos", "Descrição"), 220},
                      {"Unidade", "Unid.", Campo("Servicos", "Unidade"), 30},
                      {"Material", "Insumo", Campo("Servicos", "Material"), 50, {}, true},
                      {"Ident", "Descrição do insumo", Campo("Servicos", "Ident"), 200},
                      {"Qtde", "Qtde", Campo("Servicos", "Qtde"), 60, Numero("#,##0.0000"), true},
                      {"ServicoPai", "Serviço pai", Campo("Servicos", "Serviço pai"), 50, {}, true},
                      {"DescricaoPai", "Descrição do serviço pai", Campo("Servicos", "Descricao Serviço pai"), 120}},
                     50);
    return tela;
}

db::Dataset &TListagemDeServicos::ObterQueryPrincipal()
{
    if (auto *tela = dynamic_cast<TVisualizacaoDaListagemDeServicos *>(ObterTelaDeVisualizacao()))
        return tela->Servicos;
    return TRelatorioFrp::ObterQueryPrincipal();
}

void AbrirListagemDeServicos()
{
    // The window is built inside the callback so that an error while its constructor opens
    // `Campos` is reported by MostrarRelatorioDeObra too.
    MostrarRelatorioDeObra([] { return new TListagemDeServicos(ui::mainWindow()); });
}
