/*
 * Prints sales orders, either through the filter form or one order directly by its number. The
 * viewing window publishes the order query to the report as "frpCampos" and hangs the detail
 * queries on it. For a direct print, ImprimirPedido stores the number in pedidoDireto_,
 * PrepararTelaDeVisualizacao adds a condition on it to the SQL, and PassarParametros then supplies
 * its value, so these two have to run in that order. The last function connects the form to two
 * menu entries and installs the direct print as a callback for other code.
 */
#include "sales/ImpressaoPedVenda.h"

#include "Repositorio/core/ModuloDados.h"
#include "Sf/impressao/RegistroDeImpressao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"
#include "sales/EdicaoPedVenda.h"

#include <QCheckBox>
#include <QMainWindow>

namespace {

// Only LOCAL is an inner join, so an order without a LOCAL row drops out, while a missing
// customer, operation or carrier just leaves nulls. The text must go on ending inside its where
// clause, because PrepararTelaDeVisualizacao appends " and ..." straight to it.
const char *const kPedidos =
    "select PEDVENDA.*, PedVendaX.*, CLIENTE.CLASSIFIC, CLIENTE.SIGLACLI, OPERACAO.DESCOPE, LOCAL.DESCLOC,\n"
    "CADASTRO.NOMECAD as [Nome do cliente], CADASTRO.ENDERECO, CADASTRO.NUMERO, CADASTRO.COMPLEMENTO, CADASTRO.BAIRRO,\n"
    "CADASTRO.TELEFONE, CADASTRO.CELULAR as Celular, CADASTRO.FAX, CADASTRO.CIDADE, CADASTRO.ESTADO, CADASTRO.CEP, CADASTRO.CGCCPF,\n"
    "CADASTRO.INSCEST, CADASTRO.EMAIL as Email, CADASTRO.PAGINAWEB as Paginaweb,\n"
    "CLIENTE.ENDCOB, CLIENTE.NUMCOB, CLIENTE.COMPCOB, CLIENTE.BAIRROCOB, CLIENTE.CIDADECOB, CLIENTE.ESTADOCOB, CLIENTE.CEPCOB,\n"
    "CLIENTE.FONECOB, CLIENTE.[Convênio], CONV.Nome, CONV.[Observações] as [Observações do convênio],\n"
    "CONV.Desconto as [Desconto Convênio], CLIENTE.RAMO as [Segmento de mercado],\n"
    "TRANSP.NOMECAD as [Nome da Transportadora]\n"
    "from PEDVENDA inner join LOCAL on LOCAL.LOCAL = PEDVENDA.LOCAL\n"
    "left join PedVendaX on PedVendaX.NUMPEDX = PEDVENDA.NUMPED\n"
    "left join CLIENTE on CLIENTE.CLIENTE = PEDVENDA.CLIENTE\n"
    "left join [Convênio] CONV on CONV.[Número] = CLIENTE.[Convênio]\n"
    "left join OPERACAO on OPERACAO.OPERACAO = PEDVENDA.OPERACAO\n"
    "left join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = PEDVENDA.CLIENTE\n"
    "left join TabelasQVR..CADASTRO TRANSP on TRANSP.NUMCAD = PEDVENDA.Transportadora\n"
    "where sitimp=:SITIMP";

} // namespace

// The master comes first, then the details that take :NUMPED from it, then the linking, which
// needs all seven pointers set, and the layout last. Entrega adds the items up by product and
// delivery date: two rows of the same product for the same day, with quantities 5 and 7, print as
// a single row of 12.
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
    // The two product joins follow different keys. REF goes by ProdutoAuxiliar when it is filled,
    // REFX always by the item's NUMREF: for NUMREF 10 with ProdutoAuxiliar 25, the code and name
    // come from 25 and the REFX columns from 10.
    Itens = &CriarDataSetFilho(&Pedidos, QStringLiteral("Itens"),
                               QStringLiteral("select PEDVENDAIT.*, REFX.*, REF.CODREF, REF.IDENT, REF.UNIDADE, REF.TIPO, REF.TIPREF, "
                                              "COR.[Descrição] as DESCRICAO from PEDVENDAIT left join REF on "
                                              "REF.NUMREF = coalesce(PEDVENDAIT.ProdutoAuxiliar, PEDVENDAIT.NUMREF) "
                                              "left join REFX on REFX.NUMREFX = PEDVENDAIT.NUMREF "
                                              "left join COR on COR.[Código] = PEDVENDAIT.COR where PEDVENDAIT.NUMPED = :NUMPED "
                                              "order by PEDVENDAIT.Id_item"));
    Vencimentos = &CriarDataSetFilho(&Pedidos, QStringLiteral("Vencimentos"),
                                     QStringLiteral("select * from PEDVENDAVC where NUMPED = :NUMPED order by DATAVENC"));
    Vendedores = &CriarDataSetFilho(&Pedidos, QStringLiteral("Vendedores"),
                                    QStringLiteral("select V.*, C.NOMECAD from PedVendaVnd V left join TabelasQVR..CADASTRO C on "
                                                   "C.NUMCAD = V.Vendedor where V.NUMPED = :NUMPED"));
    // Here and in the cost centres the description comes through a left join, so an entry whose
    // account has no match still prints, with the description empty.
    Categorias = &CriarDataSetFilho(&Pedidos, QStringLiteral("Categorias"),
                                    QString::fromUtf8("select V.*, E.DESCEVENTO as [Descrição da categoria] from PEDVENDAEV V "
                                                      "left join EVENTO E on E.CONTAEV = V.CONTAEV where V.NUMPED = :NUMPED order by V.CONTAEV"));
    CentrosDeCustos = &CriarDataSetFilho(&Pedidos, QStringLiteral("CentrosDeCustos"),
                                         QString::fromUtf8("select V.*, C.A09_DESCST as [Descrição do centro de custo] from PEDVENDACC V "
                                                           "left join LCBA9 C on C.CONTACC = V.CONTACC where V.NUMPED = :NUMPED order by V.CONTACC"));
    // This hangs on Itens, since each item carries its own NUMESP, so Itens must already exist.
    Especificacao = &CriarDataSetFilho(Itens, QStringLiteral("Especificacao"), QStringLiteral("select * from REFESP where NUMESP = :NUMESP"));
    // what is to be delivered per product and date; the product's name under "entrega", the date beside it
    Entrega = &CriarDataSetFilho(&Pedidos, QStringLiteral("Entrega"),
                                 QStringLiteral("select i.NUMREF, r.IDENT as entrega, i.ENTREGA as [Data de entrega], "
                                                "sum(i.QTDE) as [Quantidade a Entregar] from PEDVENDAIT i left join REF r on r.NUMREF = i.NUMREF "
                                                "where i.NUMPED = :NUMPED group by i.NUMREF, i.ENTREGA, r.IDENT order by i.ENTREGA, i.NUMREF"));
    // the data module names the shared database in the statements
    if (ModuloDados)
        for (db::Dataset *d : {Itens, Vencimentos, Vendedores, Categorias, CentrosDeCustos, Especificacao, Entrega})
            ModuloDados->LigarDataSet(*d);
    sales::PrepararLeiauteDoDocumento(*this, QStringLiteral("ImpressaoPedVenda"));
}

// The base class receives the table, the key and a query for the filter's columns. The condition
// numped = -1 yields no rows as long as order numbers are positive.
TImpressaoPedVenda::TImpressaoPedVenda(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TImpressaoDeDocumentos(dono, std::move(solicitante), QStringLiteral("ImpressaoPedVenda"), QStringLiteral("Impressão de pedidos"),
                             {QStringLiteral("PEDVENDA"), QStringLiteral("NUMPED"), QStringLiteral("pedidos"),
                              QStringLiteral("select dataemi, local, cliente, numped from PEDVENDA where numped = -1")})
{
}

TVisualizacaoDeRelatorio *TImpressaoPedVenda::CriarTelaDosDocumentos()
{
    return new TImpressaoPedVendaVisualizacao(ui::mainWindow());
}

db::Dataset &TImpressaoPedVenda::Documentos()
{
    // This unchecked cast holds because CriarTelaDosDocumentos returns no other class.
    return static_cast<TImpressaoPedVendaVisualizacao *>(ObterTelaDeVisualizacao())->Pedidos;
}

// Does nothing in an ordinary print, where pedidoDireto_ is 0. In a direct print the statement is
// built afresh from kPedidos, not added to the current text, so a second call cannot pile up the
// condition. :SITIMP stays in the statement, so the order must also match that state to be
// printed.
void TImpressaoPedVenda::PrepararTelaDeVisualizacao()
{
    // the direct print selects its order by number, not through a label of the filter
    if (pedidoDireto_ > 0) {
        Documentos().close();
        Documentos().setSql(QString::fromUtf8(kPedidos) + QStringLiteral(" and PEDVENDA.NUMPED = :NUMPEDDIRETO"));
    }
}

// The base class passes its own parameters first. NUMPEDDIRETO exists in the statement only after
// PrepararTelaDeVisualizacao has added it, which is why both methods make the same test on
// pedidoDireto_.
void TImpressaoPedVenda::PassarParametros()
{
    TImpressaoDeDocumentos::PassarParametros();
    if (pedidoDireto_ > 0)
        Documentos().paramByName(QStringLiteral("NUMPEDDIRETO")).setValue(pedidoDireto_);
}

// Expects a positive number: with 0 or less neither override adds its restriction, and the print
// would go by the ordinary filter instead of a single order.
void TImpressaoPedVenda::ImprimirPedido(int numero)
{
    // The remembered options are restored before the settings below, which must win over them: a
    // remembered reprint tick, for example, would otherwise look for orders already printed.
    RestaurarMemorias();
    ImpressaoDireta = true;
    cbxReimpressao->setChecked(false);
    ImprimirComDialogo = PersonalizacaoCliente(16);
    // The number is in force only during the click handler, in which the two overrides read it.
    // Back at 0, the same form prints by its filter again.
    pedidoDireto_ = numero;
    btnImprimirClick(false);
    pedidoDireto_ = 0;
}

namespace sales {

// The data module must exist here: its connection is used without a null test.
void RegistrarImpressaoDosPedidos(const QList<int> &pedidos)
{
    sf::RegistrarImpressao(ModuloDados->Empresa, QStringLiteral("PEDVENDA"), pedidos, QStringLiteral("NUMPED"), true);
}

void RegistrarImpressaoPedVenda()
{
    // One function serves both menu entries, so they open the same form with the same behaviour.
    const auto abrir = [](const TPedidoDoMenu &p) { MostrarForm(new TImpressaoPedVenda(ui::mainWindow(), p.Solicitante())); };
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::immPedVendaImpressao, abrir}, {itm::immPedidoProducaoEmissao, abrir}});
    // The callback lets other code print an order by number without knowing this class. The form
    // lives on the stack and is destroyed as soon as the call returns, so nothing may keep a
    // pointer to it. The viewing window is owned by the main window instead.
    ImprimirPedVendaDireto() = [](int numero) {
        TImpressaoPedVenda impressao(ui::mainWindow());
        impressao.ImprimirPedido(numero);
    };
}

} // namespace sales
