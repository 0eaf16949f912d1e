#include "PD/FichaProducao.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>

namespace {

// One row per production order and stage its items' formulas name (a formula without a
// colour serves every colour of its product).
QString EtapasDosPedidos(bool umPedido)
{
    return QStringList{
        QStringLiteral("select * from ("),
        QStringLiteral("select distinct p.NUMPED as NUMPED, p.DATAEMI as DATAEMI, p.ENTREGA as ENTREGA, p.CLIENTE as CLIENTE,"),
        QStringLiteral("c.NOMECAD as NOMECAD, e.Nome as Etapa, e.[Descrição] as DescricaoEtapa"),
        QStringLiteral("from PEDVENDA p inner join PEDVENDAIT i on i.NUMPED = p.NUMPED and i.ComponenteDE is null"),
        QStringLiteral("inner join FORMULA f on f.NUMREF = i.NUMREF and (f.CORREF is null or f.CORREF = i.COR)"),
        QStringLiteral("inner join Etapa e on e.Nome = f.Etapa"),
        QStringLiteral("left join TabelasQVR..CADASTRO c on c.NUMCAD = p.CLIENTE"),
        umPedido ? QStringLiteral("where p.Tipo = 'Produção' and p.NUMPED = :NUMPEDDIRETO) t")
                 : QStringLiteral("where p.Tipo = 'Produção') t"),
        QStringLiteral("/*where*/"),
        QStringLiteral("order by NUMPED, Etapa"),
    }.join(u'\n');
}

// The order's items whose formula names the stage.
const char *const kItensDaEtapa =
    "select i.Id_item as Id_item, i.NUMREF as NUMREF, r.CODREF as CODREF, r.IDENT as IDENT, r.UNIDADE as UNIDADE,\n"
    "i.QTDE as QTDE, i.COR as COR, i.COMPLEMENT as COMPLEMENT, e.Nome as Etapa\n"
    "from PEDVENDAIT i inner join Etapa e on e.Nome = :Etapa\n"
    "left join REF r on r.NUMREF = i.NUMREF\n"
    "where i.NUMPED = :NUMPED and i.ComponenteDE is null and exists (select 1 from FORMULA f where f.NUMREF = i.NUMREF\n"
    "and (f.CORREF is null or f.CORREF = i.COR) and f.Etapa = e.Nome)\n"
    "order by i.Id_item";

// The item's stored components whose formula row names the stage.
const char *const kComponentesDaEtapa =
    "select c.Id_item as Id_item, c.NUMREF as NUMREF, r.CODREF as CODREF, r.IDENT as IDENT, r.UNIDADE as UNIDADE,\n"
    "c.QTDE as QTDE, c.COR as COR\n"
    "from PEDVENDAIT c inner join PEDVENDAIT i on i.Id_item = c.ComponenteDE\n"
    "left join REF r on r.NUMREF = c.NUMREF\n"
    "where c.ComponenteDE = :Id_item and exists (select 1 from FORMULA f where f.NUMREF = i.NUMREF\n"
    "and (f.CORREF is null or f.CORREF = i.COR) and f.Produto = c.NUMREF and f.Etapa = :Etapa)\n"
    "order by c.Id_item";

} // namespace

TProducaoPorEtapaVisualizacao::TProducaoPorEtapaVisualizacao(QWidget *dono, const QString &nome, const QString &modelo)
    : TVisualizacaoDeRelatorioFrp3(dono, nome, QString())
{
    if (ModuloDados) {
        Etapas.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Etapas);
    }
    Etapas.setLockType(db::LockType::ReadOnly);
    Etapas.setCommandTimeout(90);
    Etapas.setSql(EtapasDosPedidos(false));
    Consultas << &Etapas;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Etapas);
    Itens = &CriarDataSetFilho(&Etapas, QStringLiteral("Itens"), QString::fromUtf8(kItensDaEtapa));
    Componentes = &CriarDataSetFilho(Itens, QStringLiteral("Componentes"), QString::fromUtf8(kComponentesDaEtapa));
    if (ModuloDados)
        for (db::Dataset *d : {Itens, Componentes})
            ModuloDados->LigarDataSet(*d);
    PrepararRelatorio();
    CarregarModeloDoPrograma(modelo, Relatorio);
}

void TProducaoPorEtapaVisualizacao::SelecionarPedido(int numero)
{
    Etapas.close();
    Etapas.setSql(EtapasDosPedidos(true));
    Etapas.paramByName(QStringLiteral("NUMPEDDIRETO")).setValue(numero);
}

TFichaProducaoFr3Visualizacao::TFichaProducaoFr3Visualizacao(QWidget *dono)
    : TProducaoPorEtapaVisualizacao(dono, QStringLiteral("FichaProducaoFr3Visualizacao"), QStringLiteral("FichaProducao"))
{
}

TEtiquetaProducaoFr3Visualizacao::TEtiquetaProducaoFr3Visualizacao(QWidget *dono)
    : TProducaoPorEtapaVisualizacao(dono, QStringLiteral("EtiquetaProducaoFr3Visualizacao"), QStringLiteral("EtiquetaProducao"))
{
}

TProducaoPorEtapa::TProducaoPorEtapa(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome,
                                     const QString &titulo)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QStringLiteral("select NUMPED, DATAEMI, ENTREGA, CLIENTE from PEDVENDA where 1=0"));
    Campos.open();
    Inicializar();
    RestaurarMemorias();
}

void TProducaoPorEtapa::PrepararTelaDeVisualizacao()
{
    if (pedidoDireto_ > 0)
        static_cast<TProducaoPorEtapaVisualizacao *>(ObterTelaDeVisualizacao())->SelecionarPedido(pedidoDireto_);
}

QString TProducaoPorEtapa::ObterDescricaoDoFiltro()
{
    if (pedidoDireto_ > 0)
        return QStringLiteral("Nº pedido: %1").arg(pedidoDireto_);
    return TRelatorioFrp3::ObterDescricaoDoFiltro();
}

void TProducaoPorEtapa::ImprimirPedido(int numero)
{
    RestaurarMemorias();
    ImpressaoDireta = true;
    SelecionarPedido(numero);
    try {
        btnImprimirClick(false);
    } catch (...) {
        SelecionarPedido(0);
        throw;
    }
    SelecionarPedido(0);
}

TFichaProducao::TFichaProducao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TProducaoPorEtapa(dono, std::move(solicitante), QStringLiteral("FichaProducao"),
                        QStringLiteral("Emissão de ficha de produção"))
{
}

TVisualizacaoDeRelatorio *TFichaProducao::CriarTelaDeVisualizacao()
{
    return new TFichaProducaoFr3Visualizacao(ui::mainWindow());
}

TEtiquetaProducao::TEtiquetaProducao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TProducaoPorEtapa(dono, std::move(solicitante), QStringLiteral("EtiquetaProducao"),
                        QStringLiteral("Emissão de etiqueta de produção"))
{
}

TVisualizacaoDeRelatorio *TEtiquetaProducao::CriarTelaDeVisualizacao()
{
    return new TEtiquetaProducaoFr3Visualizacao(ui::mainWindow());
}

void AbrirFichaProducao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TFichaProducao(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEtiquetaProducao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEtiquetaProducao(ui::mainWindow(), std::move(solicitante)));
}

void ImprimirFichaProducao(int numero)
{
    TFichaProducao ficha(ui::mainWindow());
    ficha.ImprimirPedido(numero);
}
