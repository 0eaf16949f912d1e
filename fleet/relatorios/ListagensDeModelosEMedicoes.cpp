#include "fleet/relatorios/ListagensDeModelosEMedicoes.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "fleet/relatorios/CamposDaListagem.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QLabel>
#include <QListWidget>

namespace listagens_de_modelos_e_medicoes {

// Name under which the dataset is registered and which the column expressions carry. The two must
// agree, so both take it from here.
const char *const kCampoDaListagem = "frpCampos";

// Puts the alias into the report's field syntax: "Prefixo" becomes [frpCampos."Prefixo"]. The name
// is read as UTF-8 because aliases such as "Código" carry accents that a Latin-1 reading would
// break into other characters.
QString CampoDaListagem(const char *nome)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(kCampoDaListagem), QString::fromUtf8(nome));
}

// Binds the dataset and its text to the report without opening it; running the query is left to a
// later step.
void PrepararListagem(report::Report &relatorio, db::Dataset &d, const QString &sql)
{
    // Without the data module the dataset simply gets no connection, and the rest of the setup
    // still runs.
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    d.setSql(sql);
    // The removal has to come first: the name may already be registered, and in the opposite order
    // it would take out the dataset just added.
    relatorio.removeDataset(QLatin1String(kCampoDaListagem));
    relatorio.addDataset(QLatin1String(kCampoDaListagem), d);
}

}

using listagens_de_modelos_e_medicoes::CampoDaListagem;

QString TRelatorioMedicaoDeRestricaoVisualizacao::Sql()
{
    // only items of a compartment; the meter is the vehicle's on the day the item was done
    return QString::fromUtf8("select * from (select e.PREFIXO as Prefixo, i.DATAREAL as datareal,"
                             " dbo.ObterAcumuladoVeiculoNaData(e.[Veículo], i.DATAREAL) as Acumulado,"
                             " t.CODIGO as [Código do Serviço], t.DESCRICAO as [Descrição do Serviço], cp.CODIGO as Compartimento,"
                             " cp.DESCRICAO as [Descrição Compartimento], i.MEDICAO as [Medição], i.SERVICO as [Observação], o.CODOS as CODOS"
                             " from ITOSINTERNASM i inner join OSINTERNASM o on o.NUMOS = i.NUMOS"
                             " inner join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO"
                             " inner join TABSER t on t.CODIGO = i.CODSERVICO"
                             " inner join COMPARTSM cp on cp.CODIGO = i.COMPARTIMENTO"
                             " where t.Tipo = 'Medição' and i.DATAREAL is not null) t\n/*WHERE*/\n"
                             "order by Prefixo, datareal desc");
}

TRelatorioMedicaoDeRestricaoVisualizacao::TRelatorioMedicaoDeRestricaoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioMedicaoDeRestricaoVisualizacao"));
    listagens_de_modelos_e_medicoes::PrepararListagem(Relatorio, MedicaoDeRestricao, Sql());
    // Consultas receives a pointer to a member, valid as long as this window lives.
    Consultas << &MedicaoDeRestricao;
    // The eight column widths below add up to 524, which fits in these 540; a wider column has to
    // take its space from another.
    const double largura = 540;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, QString::fromUtf8("Medição de Restrição"), largura);
    const report::DisplayFormat numero = report::DisplayFormat::number(QStringLiteral("#,##0.##"));
    // Each entry gives a name, a title, the field expression, a width and, for some, a format and
    // a flag set on the numeric columns. The service and compartment codes are selected by Sql()
    // but not printed.
    modelos::Colunas(pagina, QLatin1String(listagens_de_modelos_e_medicoes::kCampoDaListagem),
                     {{"Equipamento", "Equipamento", CampoDaListagem("Prefixo"), 56},
                      {"Data", "Data", CampoDaListagem("datareal"), 54, report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy"))},
                      {"Acumulado", "Acumulado", CampoDaListagem("Acumulado"), 56, numero, true},
                      {"Medicao", "Medição", CampoDaListagem("Medição"), 50, numero, true},
                      {"Observacao", "Observação", CampoDaListagem("Observação"), 110},
                      {"Compartimento", "Compart.", CampoDaListagem("Descrição Compartimento"), 70},
                      {"Servico", "Serviço", CampoDaListagem("Descrição do Serviço"), 70},
                      {"OS", "Cod. OS", CampoDaListagem("CODOS"), 58}});
}

TRelatorioMedicaoDeRestricao::TRelatorioMedicaoDeRestricao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioMedicaoDeRestricao"));
    setWindowTitle(QString::fromUtf8("Medição de Restrição"));
    // Given the same text as the preview, so the fields offered here and those printed cannot
    // drift apart.
    relatorios_da_frota::CamposDaListagem(Campos, TRelatorioMedicaoDeRestricaoVisualizacao::Sql());
    Inicializar();
    // Sql() already ends in its own order by, so the field list and the order label have nothing
    // to offer and are hidden once Inicializar has run.
    clbCampos->hide();
    lblOrdem->hide();
}

// The preview gets the main window as owner, not this options window.
TVisualizacaoDeRelatorio *TRelatorioMedicaoDeRestricao::CriarTelaDeVisualizacao()
{
    return new TRelatorioMedicaoDeRestricaoVisualizacao(ui::mainWindow());
}

// Left joins keep a model whose group or manufacturer is missing; those columns then come back
// null. There is no order by, and the marker is last, so a condition and an order can both follow
// it.
QString TListagemDeModelosSimplesVisualizacao::Sql()
{
    return QString::fromUtf8("select * from (select m.CODIGO as [Código], m.DESCRICAO as [Descrição], m.[Seqüência] as [Sequência], m.Grupo as Grupo,"
                             " g.DESCRICAO as [Descrição do grupo], m.CAPACIDADE as Capacidade, c.NOMECAD as [Nome do Fabricante],"
                             " m.INDICEANT as [Antecipação]"
                             " from MODELOSM m left outer join GRUPOEQSM g on g.CODIGO = m.Grupo"
                             " left outer join CADASTRO c on c.NUMCAD = m.Fabricante) t\n/*WHERE*/");
}

TListagemDeModelosSimplesVisualizacao::TListagemDeModelosSimplesVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ListagemDeModelosSimplesVisualizacao"));
    listagens_de_modelos_e_medicoes::PrepararListagem(Relatorio, Modelos, Sql());
    Consultas << &Modelos;
    // The widths below add up to 770 of these 790, hence the landscape page.
    const double largura = 790;
    report::Page &pagina =
        modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape, QStringLiteral("Listagem De Modelos Simples"), largura);
    const report::DisplayFormat numero = report::DisplayFormat::number(QStringLiteral("#,##0.##"));
    modelos::Colunas(pagina, QLatin1String(listagens_de_modelos_e_medicoes::kCampoDaListagem),
                     {{"Codigo", "Código", CampoDaListagem("Código"), 60},
                      {"Descricao", "Descrição", CampoDaListagem("Descrição"), 170},
                      {"DescricaoGrupo", "Descrição do grupo", CampoDaListagem("Descrição do grupo"), 130},
                      {"Grupo", "Grupo", CampoDaListagem("Grupo"), 60},
                      {"Capacidade", "Capacidade", CampoDaListagem("Capacidade"), 60, numero, true},
                      {"Fabricante", "Nome do Fabricante", CampoDaListagem("Nome do Fabricante"), 170},
                      {"Antecipacao", "Antecipação", CampoDaListagem("Antecipação"), 60, numero, true},
                      {"Sequencia", "Seq.", CampoDaListagem("Sequência"), 60}});
}

TListagemDeModelosSimples::TListagemDeModelosSimples(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemDeModelosSimples"));
    setWindowTitle(QStringLiteral("Listagem De Modelos Simples"));
    relatorios_da_frota::CamposDaListagem(Campos, TListagemDeModelosSimplesVisualizacao::Sql());
    // the operator orders this one
    Inicializar();
    // Comes after Inicializar, so that restored choices are applied to a window already set up.
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TListagemDeModelosSimples::CriarTelaDeVisualizacao()
{
    return new TListagemDeModelosSimplesVisualizacao(ui::mainWindow());
}

// The requester is moved along to the window's base class, so the caller's pointer is empty
// afterwards.
void AbrirRelatorioMedicaoDeRestricao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioMedicaoDeRestricao(ui::mainWindow(), std::move(solicitante)));
}

void AbrirListagemDeModelosSimples(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeModelosSimples(ui::mainWindow(), std::move(solicitante)));
}
