#include "mainwindow/servicos/RelatorioAutorizacaoEmergencial.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/ui/MdiHost.h"

namespace {

const QStringList kMapas = {
    QStringLiteral("SELECT * FROM("),
    QStringLiteral("select mapcotit.nummap,mapcot.datfecmap,mapcot.datinimap,mapcot.local,mapcot.observacao,Operador.Numero,"
                   "Operador.Nome,"),
    QStringLiteral("mapcotit.nummapit,mapcotit.numref,ref.ident,mapcotit.complement,mapcotit.qtde,"),
    QStringLiteral("mapcotsi.valoruni,mapcotsi.fornecedor,cadastro.nomecad,mapcotsi.operacao,operacao.descope,"),
    QStringLiteral("mapcotit.Justificativa"),
    QStringLiteral("from mapcotsi "),
    QStringLiteral("inner join mapcotit on mapcotsi.nummapit=mapcotit.nummapit"),
    QStringLiteral("INNER JOIN MAPCOT ON MAPCOT.NUMMAP=MAPCOTIT.NUMMAP"),
    QStringLiteral("inner join ref on ref.numref=mapcotit.numref"),
    QStringLiteral("left outer join cadastro on cadastro.numcad=mapcotsi.fornecedor"),
    QStringLiteral("left outer join operacao on operacao.operacao=mapcotsi.operacao"),
    QStringLiteral("inner join Operador on Operador.Numero=Mapcotit.AutorizadorEmergencial"),
    QStringLiteral("where  AutorizadorEmergencial is not null"),
    QStringLiteral("and mapcotsi.vencedor='S'"),
    QStringLiteral(")T"),
    QStringLiteral("/*WHERE*/"),
    QStringLiteral("ORDER BY NUMMAP,FORNECEDOR,NUMREF"),
};

const QString kCamposDosMapas = QStringLiteral(
    "select * from(select mapcot.nummap,mapcot.datfecmap,mapcot.datinimap,mapcot.local,mapcot.observacao,Operador.Numero,"
    "Operador.Nome from MAPCOT inner join MAPCOTIT on MAPCOTIT.NUMMAP=MAPCOT.NUMMAP "
    "inner join Operador on Operador.Numero=MAPCOTIT.AutorizadorEmergencial where 1=0)t");

report::Memo &textoDoMapa(report::Band &banda, const QString &nome, double x, double largura, const QString &conteudo,
                    bool negrito = false)
{
    report::Memo &m = banda.addMemo(nome, QRectF(x, 0, largura, 12), conteudo);
    if (negrito) {
        QFont f = m.font();
        f.setBold(true);
        m.setFont(f);
    }
    return m;
}

void DesenharModeloDosMapas(report::Report &relatorio)
{
    using report::BandType;
    relatorio.clearPages();
    report::Page &pagina = relatorio.addPage();
    const report::DisplayFormat valor = report::DisplayFormat::number(QStringLiteral("%2.2n"));
    const QString item = QStringLiteral("[frpCampos.\"valoruni\"] * [frpCampos.\"qtde\"]");

    report::Band &mapa = pagina.addBand(BandType::GroupHeader, QStringLiteral("bndMapa"), QRectF(0, 40, 700, 40));
    mapa.setCondition(QStringLiteral("[frpCampos.\"nummap\"]"));
    textoDoMapa(mapa, QStringLiteral("memMapa"), 0, 120, QStringLiteral("Mapa: [frpCampos.\"nummap\"]"), true);
    textoDoMapa(mapa, QStringLiteral("memData"), 130, 120, QStringLiteral("Data: [FORMATDATETIME('dd/mm/yyyy', [frpCampos.\"datfecmap\"])]"));
    textoDoMapa(mapa, QStringLiteral("memLocal"), 260, 120, QStringLiteral("Local: [frpCampos.\"local\"]"));
    textoDoMapa(mapa, QStringLiteral("memObservacao"), 390, 310, QStringLiteral("Observação: [frpCampos.\"observacao\"]"));
    report::Memo &autorizador = textoDoMapa(mapa, QStringLiteral("memAutorizador"), 0, 250, QStringLiteral("Autorizador: [frpCampos.\"Nome\"]"));
    autorizador.setBounds(autorizador.bounds().translated(0, 14));
    report::Memo &justificativa =
        textoDoMapa(mapa, QStringLiteral("memJustificativa"), 260, 440, QStringLiteral("Justificativa: [frpCampos.\"Justificativa\"]"));
    justificativa.setBounds(justificativa.bounds().translated(0, 14));

    report::Band &fornecedor = pagina.addBand(BandType::GroupHeader, QStringLiteral("bndFornecedor"), QRectF(0, 90, 700, 28));
    fornecedor.setCondition(QStringLiteral("[frpCampos.\"fornecedor\"]"));
    textoDoMapa(fornecedor, QStringLiteral("memFornecedor"), 0, 700,
          QStringLiteral("Fornecedor: [frpCampos.\"fornecedor\"] - [frpCampos.\"nomecad\"]"), true);
    const struct {
        const char *nome, *titulo;
        double x, largura;
    } titulos[] = {{"CabProduto", "Produto", 0, 380}, {"CabQuantidade", "Quantidade", 390, 90},
                   {"CabUnitario", "Unitário", 490, 100}, {"CabValorTotal", "Valor total", 600, 100}};
    for (const auto &t : titulos) {
        report::Memo &m = textoDoMapa(fornecedor, QLatin1String(t.nome), t.x, t.largura, QString::fromUtf8(t.titulo), true);
        m.setBounds(m.bounds().translated(0, 14));
    }

    report::Band &itens = pagina.addBand(BandType::MasterData, QStringLiteral("bndItens"), QRectF(0, 128, 700, 13));
    itens.setDataset(QStringLiteral("frpCampos"));
    textoDoMapa(itens, QStringLiteral("DetProduto"), 0, 380, QStringLiteral("[frpCampos.\"ident\"] [frpCampos.\"complement\"]"));
    textoDoMapa(itens, QStringLiteral("DetQuantidade"), 390, 90, QStringLiteral("[frpCampos.\"qtde\"]")).setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Memo &unitario = textoDoMapa(itens, QStringLiteral("DetUnitario"), 490, 100, QStringLiteral("[frpCampos.\"valoruni\"]"));
    unitario.setDisplayFormat(valor);
    unitario.setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Memo &total = textoDoMapa(itens, QStringLiteral("DetValorTotal"), 600, 100, QStringLiteral("[") + item + u']');
    total.setDisplayFormat(valor);
    total.setAlignment(Qt::AlignRight | Qt::AlignTop);

    report::Band &rodapeFornecedor =
        pagina.addBand(BandType::GroupFooter, QStringLiteral("bndTotalFornecedor"), QRectF(0, 150, 700, 16));
    textoDoMapa(rodapeFornecedor, QStringLiteral("memTotalFornecedor"), 0, 590,
          QStringLiteral("Total do fornecedor [frpCampos.\"fornecedor\"] - [frpCampos.\"nomecad\"]"), true);
    report::Memo &somaFornecedor =
        textoDoMapa(rodapeFornecedor, QStringLiteral("SumFornecedor"), 600, 100, QStringLiteral("[SUM(") + item + QStringLiteral(")]"), true);
    somaFornecedor.setDisplayFormat(valor);
    somaFornecedor.setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The map's total is the sum of its suppliers' totals, that is of all its items.
    report::Band &rodapeMapa = pagina.addBand(BandType::GroupFooter, QStringLiteral("bndTotalMapa"), QRectF(0, 175, 700, 18));
    textoDoMapa(rodapeMapa, QStringLiteral("memTotalMapa"), 0, 590, QStringLiteral("Total do mapa [frpCampos.\"nummap\"]"), true);
    report::Memo &somaMapa =
        textoDoMapa(rodapeMapa, QStringLiteral("SumMapa"), 600, 100, QStringLiteral("[SUM(") + item + QStringLiteral(")]"), true);
    somaMapa.setDisplayFormat(valor);
    somaMapa.setAlignment(Qt::AlignRight | Qt::AlignTop);
    relatorio.variables().setValue(QStringLiteral("Total"), 0, QStringLiteral(" Variaveis"));
}

}

TRelatorioAutorizacaoEmergencialVisualizacao::TRelatorioAutorizacaoEmergencialVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioAutorizacaoEmergencialVisualizacao"));
    setWindowTitle(QStringLiteral("Relatório de autorizações emergenciais - Visualização"));
    if (ModuloDados)
        Mapas.setConnection(&ModuloDados->EmpresaAdm);
    Mapas.setLockType(db::LockType::ReadOnly);
    Mapas.setCommandTimeout(0);
    Mapas.setSql(kMapas);
    Consultas << &Mapas;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Mapas);
    DesenharModeloDosMapas(Relatorio);
}

TRelatorioAutorizacaoEmergencial::TRelatorioAutorizacaoEmergencial(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioAutorizacaoEmergencial"));
    setWindowTitle(QStringLiteral("Relatório de autorizações Emergenciais"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->EmpresaAdm);
    Campos.setSql(kCamposDosMapas);
    Campos.open();
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioAutorizacaoEmergencial::CriarTelaDeVisualizacao()
{
    return new TRelatorioAutorizacaoEmergencialVisualizacao(ui::mainWindow());
}

void AbrirRelatorioAutorizacaoEmergencial(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioAutorizacaoEmergencial(ui::mainWindow(), std::move(solicitante)));
}
