#include "sales/ImpressaoPedVenda.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/Solicitante.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"
#include "sales/EdicaoPedVenda.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMainWindow>
#include <QTabWidget>

namespace {

const char *const kPedidos =
    "select PEDVENDA.*, PedVendaX.*, CLIENTE.CLASSIFIC, CLIENTE.SIGLACLI, OPERACAO.DESCOPE, LOCAL.DESCLOC,\n"
    "CADASTRO.NOMECAD as [Nome do cliente], CADASTRO.ENDERECO, CADASTRO.NUMERO, CADASTRO.COMPLEMENTO, CADASTRO.BAIRRO,\n"
    "CADASTRO.TELEFONE, CADASTRO.CIDADE, CADASTRO.ESTADO, CADASTRO.CEP, CADASTRO.CGCCPF, CADASTRO.INSCEST,\n"
    "TRANSP.NOMECAD as [Nome da Transportadora]\n"
    "from PEDVENDA inner join LOCAL on LOCAL.LOCAL = PEDVENDA.LOCAL\n"
    "left join PedVendaX on PedVendaX.NUMPEDX = PEDVENDA.NUMPED\n"
    "left join CLIENTE on CLIENTE.CLIENTE = PEDVENDA.CLIENTE\n"
    "left join OPERACAO on OPERACAO.OPERACAO = PEDVENDA.OPERACAO\n"
    "left join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = PEDVENDA.CLIENTE\n"
    "left join TabelasQVR..CADASTRO TRANSP on TRANSP.NUMCAD = PEDVENDA.Transportadora\n"
    "where sitimp=:SITIMP";

} // namespace

TImpressaoPedVendaVisualizacao::TImpressaoPedVendaVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ImpressaoPedVendaVisualizacao"));
    if (ModuloDados) {
        Pedidos.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Pedidos);
    }
    Pedidos.setLockType(db::LockType::ReadOnly);
    Pedidos.setCommandTimeout(90);
    Pedidos.setSql(QString::fromUtf8(kPedidos));
    Consultas << &Pedidos;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Pedidos);
    Itens = &CriarDataSetFilho(&Pedidos, QStringLiteral("Itens"),
                               QStringLiteral("select PEDVENDAIT.*, REF.CODREF, REF.IDENT, REF.UNIDADE, REF.TIPO, REF.TIPREF, "
                                              "COR.[Descrição] as DESCRICAO from PEDVENDAIT left join REF on "
                                              "REF.NUMREF = coalesce(PEDVENDAIT.ProdutoAuxiliar, PEDVENDAIT.NUMREF) "
                                              "left join COR on COR.[Código] = PEDVENDAIT.COR where PEDVENDAIT.NUMPED = :NUMPED "
                                              "order by PEDVENDAIT.Id_item"));
    Vencimentos = &CriarDataSetFilho(&Pedidos, QStringLiteral("Vencimentos"),
                                     QStringLiteral("select * from PEDVENDAVC where NUMPED = :NUMPED order by DATAVENC"));
    Vendedores = &CriarDataSetFilho(&Pedidos, QStringLiteral("Vendedores"),
                                    QStringLiteral("select V.*, C.NOMECAD from PedVendaVnd V left join TabelasQVR..CADASTRO C on "
                                                   "C.NUMCAD = V.Vendedor where V.NUMPED = :NUMPED"));
    // the data module names the shared database in the statements
    if (ModuloDados)
        for (db::Dataset *d : {Itens, Vencimentos, Vendedores})
            ModuloDados->LigarDataSet(*d);
}

TImpressaoPedVenda::TImpressaoPedVenda(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ImpressaoPedVenda"));
    setWindowTitle(QStringLiteral("Impressão de pedidos"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QStringLiteral("select dataemi, local, cliente, numped from PEDVENDA where numped = -1"));
    Campos.open();
    cbxReimpressao = new QCheckBox(QStringLiteral("Reimpressão"), pgnOpcoes);
    cbxReimpressao->setObjectName(QStringLiteral("cbxReimpressao"));
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(cbxReimpressao, 4, 0);
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    Inicializar();
    cbxReimpressao->setChecked(false);
}

TVisualizacaoDeRelatorio *TImpressaoPedVenda::CriarTelaDeVisualizacao()
{
    NumerosImpressos.clear();
    return new TImpressaoPedVendaVisualizacao(ui::mainWindow());
}

void TImpressaoPedVenda::PrepararTelaDeVisualizacao()
{
    auto *tela = static_cast<TImpressaoPedVendaVisualizacao *>(ObterTelaDeVisualizacao());
    // the direct print selects its order by number, not through a label of the filter
    if (pedidoDireto_ > 0) {
        tela->Pedidos.close();
        tela->Pedidos.setSql(QString::fromUtf8(kPedidos) + QStringLiteral(" and PEDVENDA.NUMPED = :NUMPEDDIRETO"));
    }
}

void TImpressaoPedVenda::PassarParametros()
{
    auto *tela = static_cast<TImpressaoPedVendaVisualizacao *>(ObterTelaDeVisualizacao());
    tela->Pedidos.paramByName(QStringLiteral("SITIMP")).setValue(cbxReimpressao->isChecked() ? QStringLiteral("J") : QStringLiteral("I"));
    if (pedidoDireto_ > 0)
        tela->Pedidos.paramByName(QStringLiteral("NUMPEDDIRETO")).setValue(pedidoDireto_);
}

void TImpressaoPedVenda::AntesDeImprimir()
{
    NumerosImpressos.clear();
    if (cbxReimpressao->isChecked())
        return;
    auto *tela = static_cast<TImpressaoPedVendaVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !tela->Pedidos.isActive())
        return;
    const db::Bookmark marca = tela->Pedidos.bookmark();
    for (tela->Pedidos.first(); !tela->Pedidos.eof(); tela->Pedidos.next())
        NumerosImpressos << tela->Pedidos.fieldByName(QStringLiteral("NUMPED")).asInteger();
    if (tela->Pedidos.bookmarkValid(marca))
        tela->Pedidos.gotoBookmark(marca);
    else
        tela->Pedidos.first();
}

void TImpressaoPedVenda::AposImprimir(bool ok)
{
    const QList<int> numeros = NumerosImpressos;
    NumerosImpressos.clear();
    if (!ok || numeros.isEmpty())
        return;
    if (Perguntar(QStringLiteral("Foram impressos %1 pedidos. Você deseja registrar a impressão ?").arg(numeros.size()),
                  pbSimNao) != rpSim)
        return;
    sales::RegistrarImpressaoDosPedidos(numeros);
}

void TImpressaoPedVenda::ImprimirPedido(int numero)
{
    RestaurarMemorias();
    ImpressaoDireta = true;
    cbxReimpressao->setChecked(false);
    ImprimirComDialogo = PersonalizacaoCliente(16);
    pedidoDireto_ = numero;
    btnImprimirClick(false);
    pedidoDireto_ = 0;
}

namespace sales {

void RegistrarImpressaoDosPedidos(const QList<int> &pedidos)
{
    if (pedidos.isEmpty())
        return;
    db::Connection &conexao = ModuloDados->Empresa;
    conexao.beginTransaction();
    try {
        for (int numero : pedidos) {
            db::Params p;
            p.add(db::Param(QStringLiteral("NUMPED"))).setValue(numero);
            conexao.execute(QStringLiteral("update PEDVENDA set SITIMP='J' where NUMPED = :NUMPED and SITIMP = 'I'"), p);
        }
        conexao.commit();
    } catch (...) {
        if (conexao.inTransaction())
            conexao.rollback();
        throw;
    }
}

void RegistrarImpressaoPedVenda()
{
    const auto abrir = [](const TPedidoDoMenu &p) { MostrarForm(new TImpressaoPedVenda(ui::mainWindow(), p.Solicitante())); };
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::immPedVendaImpressao, abrir}, {itm::immPedidoProducaoEmissao, abrir}});
    ImprimirPedVendaDireto() = [](int numero) {
        TImpressaoPedVenda impressao(ui::mainWindow());
        impressao.ImprimirPedido(numero);
    };
}

} // namespace sales
