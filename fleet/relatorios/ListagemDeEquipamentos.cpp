/*
 * Prints the equipment on landscape A4 pages, two lines for each one. The statement from Sql()
 * serves both classes: the form opens it without rows to learn the columns, and the preview runs
 * it as the report's data. The preview's constructor binds the query to the dataset name used in
 * the layout's fields before it lays out the bands, and the form creates that preview in
 * CriarTelaDeVisualizacao(). Renaming an alias in Sql() therefore changes the form's columns and
 * needs the same change in the layout.
 */
#include "fleet/relatorios/ListagemDeEquipamentos.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "fleet/relatorios/CamposDaListagem.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

namespace listagem_de_equipamentos {

const char *const kCampoDoEquipamento = "frpCampos";

QString CampoDoEquipamento(const char *nome)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(kCampoDoEquipamento), QString::fromUtf8(nome));
}

}

// The joins are wrapped as t so that a condition put at the marker can use the aliases, such as
// Filial or [Descrição grupo], which a where beside them could not. Equipment without a matching
// vehicle, model or group is left out, while a missing manufacturer, place or branch only leaves
// nulls. The branch is found through the place, so equipment with no place has no branch either.
QString TListagemDeEquipamentosVisualizacao::Sql()
{
    return QString::fromUtf8(
        "select * from (select e.PREFIXO as Prefixo, v.[Veículo] as [Veículo], v.[Descrição] as [Descrição], v.DataDeAquisição as DataDeAquisição,"
        " m.Grupo as Grupo, g.DESCRICAO as [Descrição grupo], m.Fabricante as Fabricante, c.NOMECAD as [Nome fabricante],"
        " v.MODELO as Modelo, m.DESCRICAO as [Descrição modelo], m.CAPACIDADE as Capacidade, v.AnoModelo as AnoModelo,"
        " v.[AnoFabricação] as [AnoFabricação], v.Chassi as [Série], v.Local as Local, l.DESCLOC as [Descrição local],"
        " l.FILIAL as Filial, f.DESCFIL as [Descrição filial], m.[Seqüência] as [Seqüência], e.Ambiente as Ambiente, v.Situação as Situação"
        " from EQUIPSM e inner join [Veículo] v on v.[Veículo] = e.[Veículo]"
        " inner join MODELOSM m on m.CODIGO = v.MODELO"
        " inner join GRUPOEQSM g on g.CODIGO = m.Grupo"
        " left outer join CADASTRO c on c.NUMCAD = m.Fabricante"
        " left outer join LOCAL l on l.LOCAL = v.Local"
        " left outer join FILIAL f on f.FILIAL = l.FILIAL) t\n/*WHERE*/");
}

TListagemDeEquipamentosVisualizacao::TListagemDeEquipamentosVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    using listagem_de_equipamentos::CampoDoEquipamento;
    setObjectName(QStringLiteral("ListagemDeEquipamentosVisualizacao"));
    if (ModuloDados)
        Equipamentos.setConnection(&ModuloDados->Empresa);
    Equipamentos.setLockType(db::LockType::ReadOnly);
    Equipamentos.setCommandTimeout(0);
    Equipamentos.setSql(Sql());
    const QString dataset = QLatin1String(listagem_de_equipamentos::kCampoDoEquipamento);
    // The name is released before it is bound to this query. It must stay the one
    // CampoDoEquipamento() writes in the brackets, or the fields would name a dataset the report
    // does not hold.
    Relatorio.removeDataset(dataset);
    Relatorio.addDataset(dataset, Equipamentos);
    Consultas << &Equipamentos;

    const double largura = 790;
    report::Page &pagina =
        modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape, QStringLiteral("Listagem De Equipamentos"), largura);
    // The eight widths add up to 774 of the 790 available, which leaves 16 for the gaps, so a
    // wider column has to take its space from another.
    report::Band &dados = modelos::Colunas(pagina, dataset,
                                           {{"Equipamento", "Equipamento", CampoDoEquipamento("Prefixo"), 70},
                                            {"Descricao", "Descrição", CampoDoEquipamento("Descrição"), 200},
                                            {"Grupo", "Grupo", CampoDoEquipamento("Descrição grupo"), 120},
                                            {"Modelo", "Modelo", CampoDoEquipamento("Descrição modelo"), 130},
                                            {"Aquisicao", "Aquisição", CampoDoEquipamento("DataDeAquisição"), 60,
                                             report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy"))},
                                            {"Ano", "Ano", CampoDoEquipamento("AnoFabricação"), 36, {}, true},
                                            {"Serie", "Série", CampoDoEquipamento("Série"), 110},
                                            {"Sequencia", "Seq.", CampoDoEquipamento("Seqüência"), 48}});
    // the second line of each equipment
    report::Band &linha = pagina.addBand(report::BandType::Child, QStringLiteral("bndLinha"), QRectF(0, dados.bounds().bottom() + 4, largura, 13));
    // The bands are linked by name, so this text must match the one given to addBand() above.
    dados.setChildBand(QStringLiteral("bndLinha"));
    // Each memo starts 2 after the end of the one before: 0 + 230 leads to 232, 232 + 200 to 434,
    // 434 + 200 to 636, and 636 + 154 reaches the full 790. The numbers are written as doubles
    // because the tuples in the list must share one type.
    for (const auto &[nome, x, largo, texto] :
         {std::tuple{"DetLocal", 0.0, 230.0, QStringLiteral("Local: ") + CampoDoEquipamento("Local") + QStringLiteral(" - ") + CampoDoEquipamento("Descrição local")},
          std::tuple{"DetFabricante", 232.0, 200.0, QStringLiteral("Fabricante: ") + CampoDoEquipamento("Nome fabricante")},
          std::tuple{"DetFilial", 434.0, 200.0, QStringLiteral("Filal: ") + CampoDoEquipamento("Filial") + QStringLiteral(" - ") + CampoDoEquipamento("Descrição filial")},
          std::tuple{"DetAmbiente", 636.0, 154.0, QStringLiteral("Ambiente: ") + CampoDoEquipamento("Ambiente")}})
        linha.addMemo(QLatin1String(nome), QRectF(x, 0, largo, 12), texto);
}

TListagemDeEquipamentos::TListagemDeEquipamentos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemDeEquipamentos"));
    setWindowTitle(QString::fromUtf8("Listagem De Equipamentos - Visualização"));
    relatorios_da_frota::CamposDaListagem(Campos, TListagemDeEquipamentosVisualizacao::Sql());
    // the operator orders this one
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TListagemDeEquipamentos::CriarTelaDeVisualizacao()
{
    return new TListagemDeEquipamentosVisualizacao(ui::mainWindow());
}

void AbrirListagemDeEquipamentos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeEquipamentos(ui::mainWindow(), std::move(solicitante)));
}
