/*
 * Prints purchase orders and service orders, two variants of one form told apart by a
 * TTipoImpressaoPedidos record. TImpressaoPedidos holds the options, sets the SQL and parameters
 * of its view, and the view owns the queries and the built-in report model, with items, due dates,
 * categories and cost centres hanging from the order query. During a first print a band hook notes
 * the order numbers in Impressos. AposImprimir reads that list and, if the operator agrees, moves
 * those orders from SITIMP 'I' to 'J', the state that the reprint option selects.
 */
#include "CM/ImpressaoPedidos.h"

#include "CM/Caracteristicas.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/Solicitante.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/report/Band.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMainWindow>
#include <QTabWidget>

namespace cm {

// The record is a local static, built at the first call and kept until the program ends, so
// callers may hold the reference. Its "Estoque" is matched against PEDIDO.Tipo and must stay equal
// to the stored value.
const TTipoImpressaoPedidos &ImpressaoDePedidos()
{
    static const TTipoImpressaoPedidos t{"ImpressaoPedidos", "Impressão de pedidos", "Estoque", true, "ORDEM DE COMPRA"};
    return t;
}

// "OS" is both the value matched against PEDIDO.Tipo and the one the two SQL builders test for to
// add the service order columns. The false turns item grouping off and hides its checkbox.
const TTipoImpressaoPedidos &ImpressaoDePedidosOS()
{
    static const TTipoImpressaoPedidos t{"ImpressaoPedidosOS", "Impressão de OS", "OS", false, "ORDEM DE SERVIÇO"};
    return t;
}

// Returns the order query with :SITIMP left open, for PassarParametros to fill with 'I' or 'J'.
// The left joins keep an order whose supplier, place, operation or contact has no matching row;
// those columns then come back null.
QString InstrucaoDosPedidos(const TTipoImpressaoPedidos &tipo, bool somenteAutorizados)
{
    const bool os = QString::fromUtf8(tipo.tipo) == u"OS";
    // the retentions of a service order, each the item's value times its quantity
    const QString somasOS = os ? QStringLiteral(
                                     ",\n(select coalesce(sum(I.ISS * I.QTDE), 0) from Pedidoit I where I.NUMPED = PEDIDO.NUMPED) as ISSRetido"
                                     ",\n(select coalesce(sum(I.IRRF * I.QTDE), 0) from Pedidoit I where I.NUMPED = PEDIDO.NUMPED) as IRRFRetido"
                                     ",\n(select coalesce(sum(I.BaseSegSocial * I.QTDE), 0) from Pedidoit I where I.NUMPED = PEDIDO.NUMPED) as "
                                     "BaseSegSocialTotal"
                                     ",\n(select coalesce(sum(I.ValorSegSocial * I.QTDE), 0) from Pedidoit I where I.NUMPED = PEDIDO.NUMPED) as "
                                     "ValorSegSocial")
                               : QString();
    // An order with a null or empty Tipo counts as 'Estoque', so it is printed with the purchase
    // orders and not with the service orders. The three-argument arg() replaces %1, %2 and %3 in a
    // single pass, so the inserted SQL is not searched for markers again. The contacts are reduced
    // to one row per supplier, sector and address, with the first name in alphabetical order,
    // before they are joined.
    return QString::fromUtf8(
               "select PEDIDO.*, FORNEC.SIGLAFOR, CADASTRO.NOMECAD, CADASTRO.ENDERECO, CADASTRO.NUMERO,\n"
               "CADASTRO.COMPLEMENTO, CADASTRO.BAIRRO, CADASTRO.TELEFONE, CADASTRO.CIDADE, CADASTRO.ESTADO, CADASTRO.CEP, CADASTRO.FAX,\n"
               "CADASTRO.CGCCPF, CADASTRO.INSCEST, CADASTRO.EMAIL, CONTATO.EMAIL as [Email do contato], CONTATO.NOME as [Nome do contato],\n"
               "LOCAL.DESCLOC, LOCAL.FILIAL, OPERACAO.DESCOPE as [Descrição da operação]%1\n"
               "from PEDIDO\n"
               "left join FORNEC on FORNEC.FORNECEDOR = PEDIDO.FORNECEDOR\n"
               "left join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = PEDIDO.FORNECEDOR\n"
               "left join (select Numcad, Setor, Email, min(Nome) as NOME from CONTATOS group by Setor, Numcad, Email) CONTATO\n"
               "  on CONTATO.Numcad = PEDIDO.FORNECEDOR and CONTATO.Setor = (select [SetorMapaCotação] from PEMPRESA)\n"
               "left join LOCAL on LOCAL.LOCAL = PEDIDO.LOCAL\n"
               "left join OPERACAO on OPERACAO.OPERACAO = PEDIDO.OPERACAO\n"
               "where PEDIDO.SITIMP = :SITIMP and coalesce(nullif(PEDIDO.Tipo, ''), 'Estoque') = '%2'%3")
        .arg(somasOS, QString::fromUtf8(tipo.tipo),
             somenteAutorizados ? QStringLiteral("\nand coalesce(PEDIDO.Autorizado, 'N') = 'S'") : QString());
}

// The :NUMPED parameter is the link to the order, as this SQL feeds a child of the order query.
// Grouping is ignored for service orders, whatever the caller asks.
QString InstrucaoDosItens(const TTipoImpressaoPedidos &tipo, bool agrupados)
{
    const bool os = QString::fromUtf8(tipo.tipo) == u"OS";
    const QString juncoes = QStringLiteral("from Pedidoit inner join REF on REF.NUMREF = Pedidoit.NUMREF\n"
                                           "inner join PEDIDO on PEDIDO.NUMPED = Pedidoit.NUMPED\n"
                                           "left join COR on COR.[Código] = Pedidoit.COR\n"
                                           "where Pedidoit.NUMPED = :NUMPED\n");
    // Lines merge when product, price, colour and discount are all equal. Two lines of the same
    // product at 5.00 with quantities 3 and 4 become one line of 7, with their IPI added and the
    // earlier delivery date; at 5.00 and 5.50 they stay two. A column added to the select must
    // also go into the group by or into an aggregate.
    if (agrupados && !os)
        return QStringLiteral("select Pedidoit.NUMPED, Pedidoit.NUMREF, Pedidoit.Valor, Pedidoit.COR, Pedidoit.DescontoItem, "
                              "sum(Pedidoit.QTDE) as QTDE, sum(Pedidoit.IPI) as IPI, min(Pedidoit.ENTREGA) as ENTREGA,\n"
                              "REF.CODREF, REF.IDENT, REF.UNIDADE, REF.TIPO, COR.[Descrição] as [Descrição da Cor]\n")
               + juncoes
               + QStringLiteral("group by Pedidoit.NUMPED, Pedidoit.NUMREF, Pedidoit.Valor, Pedidoit.COR, Pedidoit.DescontoItem, "
                                "REF.CODREF, REF.IDENT, REF.UNIDADE, REF.TIPO, COR.[Descrição]\norder by Pedidoit.NUMREF");
    // Without grouping the lines keep the order of ID_ITEM. A service order also gets [Entrega
    // item], the line's own delivery date or, when that is null, the order's.
    return QStringLiteral("select Pedidoit.*, REF.CODREF, REF.IDENT, REF.UNIDADE, REF.TIPO, COR.[Descrição] as [Descrição da Cor]")
           + (os ? QStringLiteral(", coalesce(Pedidoit.ENTREGA, PEDIDO.ENTREGA) as [Entrega item]") : QString()) + u'\n' + juncoes
           + QStringLiteral("order by Pedidoit.ID_ITEM");
}

// Marks the orders as printed in one transaction, so either the whole list is registered or none
// of it. An empty list returns 0 before the database is touched; any other list needs ModuloDados
// to exist.
int RegistrarImpressaoDosPedidos(const QList<int> &pedidos)
{
    if (pedidos.isEmpty())
        return 0;
    db::Connection &conexao = ModuloDados->Empresa;
    int registrados = 0;
    conexao.beginTransaction();
    try {
        for (int numero : pedidos) {
            db::Params p;
            p.add(db::Param(QStringLiteral("NUMPED"))).setValue(numero);
            // The test for SITIMP = 'I' makes a repeated call harmless: an order already at 'J',
            // or a number that occurs twice in the list, matches no row the second time and keeps
            // its state.
            registrados += conexao.execute(QStringLiteral("update PEDIDO set SITIMP='J' where NUMPED = :NUMPED and SITIMP = 'I'"), p);
        }
        conexao.commit();
    } catch (...) {
        // The rollback is tried only while a transaction is still open, since the failure may have
        // ended it. The exception then goes on to the caller, who must not take the orders as
        // registered.
        if (conexao.inTransaction())
            conexao.rollback();
        throw;
    }
    return registrados;
}

} // namespace cm

// Sets up the queries, their link to the report and the hook that notes the printed orders.
// ModuloDados may be null: the datasets then stay without a connection, but the children and the
// model are still built.
TImpressaoPedidosVisualizacao::TImpressaoPedidosVisualizacao(QWidget *dono, const cm::TTipoImpressaoPedidos &tipo, bool reimpressao)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QString::fromUtf8(tipo.nome) + QStringLiteral("Visualizacao"));
    // A null Impressos is the mark of a reprint: the hook then notes nothing and AposImprimir
    // returns without asking.
    if (!reimpressao)
        Impressos = std::make_unique<QList<int>>();
    if (ModuloDados) {
        Pedidos.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Pedidos);
    }
    Pedidos.setLockType(db::LockType::ReadOnly);
    Pedidos.setCommandTimeout(90);
    // A starting text without the authorisation filter; PrepararTelaDeVisualizacao replaces it
    // once the company's parameters are consulted.
    Pedidos.setSql(cm::InstrucaoDosPedidos(tipo, false));
    Consultas << &Pedidos;
    // The models read the order through the name frpCampos, so that name is freed and then bound
    // to Pedidos.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Pedidos);
    // The children take :NUMPED from the order query, so their rows follow the order being
    // printed. Itens is also replaced later, when the grouping option is known.
    Itens = &CriarDataSetFilho(&Pedidos, QStringLiteral("Itens"), cm::InstrucaoDosItens(tipo, false));
    Vencimentos = &CriarDataSetFilho(&Pedidos, QStringLiteral("Vencimentos"),
                                     QStringLiteral("select * from PEDIDOVC where NUMPED = :NUMPED order by DATAVENC"));
    Categorias = &CriarDataSetFilho(&Pedidos, QStringLiteral("Categorias"), QStringLiteral("select * from PEDIDOEV where NUMPED = :NUMPED"));
    CentrosDeCustos = &CriarDataSetFilho(&Pedidos, QStringLiteral("CentrosDeCustos"),
                                         QStringLiteral("select PEDIDOCC.*, Obra.Nome from PEDIDOCC\n"
                                                        "left outer join Obra on Obra.[Número] = PEDIDOCC.Obra\n"
                                                        "where PEDIDOCC.NUMPED = :NUMPED"));
    if (ModuloDados)
        for (db::Dataset *d : {Itens, Vencimentos, Categorias, CentrosDeCustos})
            ModuloDados->LigarDataSet(*d);
    ModeloPadrao(tipo);
    // the band printed once per order tells which orders went out, in the built-in model and
    // in any stored one that names its order band the same
    Relatorio.hooks().beforeBand = [this](report::Run &, report::Band &banda, bool &) {
        // The hook runs for the bands of the report, so the name test lets just the order band
        // through. A band can be printed again for the same order, and the contains() test keeps
        // its number once, which also keeps the count in the later question right.
        if (Impressos && banda.name().compare(QStringLiteral("detPedido"), Qt::CaseInsensitive) == 0 && Pedidos.isActive()
            && !Pedidos.eof()) {
            const int numero = Pedidos.fieldByName(QStringLiteral("NUMPED")).asInteger();
            if (!Impressos->contains(numero))
                *Impressos << numero;
        }
    };
}

// Draws the built-in layout: a master band per order, a detail band per item and a footer with the
// total. The name detPedido is the one the beforeBand hook looks for; renaming it here would leave
// Impressos empty and printed orders would never be offered for registration.
void TImpressaoPedidosVisualizacao::ModeloPadrao(const cm::TTipoImpressaoPedidos &tipo)
{
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8(tipo.titulo_documento), 700);
    report::Band &pedido = pagina.addBand(report::BandType::MasterData, QStringLiteral("detPedido"), QRectF(0, 50, 700, 40));
    pedido.setDataset(QStringLiteral("frpCampos"));
    pedido.addMemo(QStringLiteral("memNumero"), QRectF(0, 0, 350, 12),
                   QString::fromUtf8(tipo.titulo_documento) + QStringLiteral(" [frpCampos.\"NUMPED\"]"));
    pedido.addMemo(QStringLiteral("memData"), QRectF(500, 0, 200, 12), QStringLiteral("DATA: [frpCampos.\"DATAEMI\"]"));
    pedido.addMemo(QStringLiteral("memFornecedor"), QRectF(0, 14, 500, 12),
                   QStringLiteral("Fornecedor: [frpCampos.\"FORNECEDOR\"] [frpCampos.\"NOMECAD\"]"));
    pedido.addMemo(QStringLiteral("memContato"), QRectF(0, 26, 500, 12), QStringLiteral("Contato: [frpCampos.\"VENDEDOR\"]"));
    report::Band &itens = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndItens"), QRectF(0, 100, 700, 13));
    itens.setDataset(QStringLiteral("frpItens"));
    double x = 0;
    // Places the columns from left to right with a gap of 2. DetCodigo starts at 0 and is 70 wide,
    // so DetDescricao starts at 72 and DetUnidade at 72 + 250 + 2 = 324. The last column starts at
    // 602 and ends at 672, within the 700 of the band; a wider column must leave that sum under
    // 700.
    for (const auto &[nome, expressao, largura] :
         {std::tuple{"DetCodigo", "[frpItens.\"CODREF\"]", 70.0}, std::tuple{"DetDescricao", "[frpItens.\"IDENT\"]", 250.0},
          std::tuple{"DetUnidade", "[frpItens.\"UNIDADE\"]", 40.0},
          std::tuple{"DetQuantidade", "[FORMATFLOAT('#,##0.00', [frpItens.\"QTDE\"])]", 70.0},
          std::tuple{"DetPreco", "[FORMATFLOAT('#,##0.00', [frpItens.\"Valor\"])]", 80.0},
          std::tuple{"DetTotal", "[FORMATFLOAT('#,##0.00', [frpItens.\"QTDE\"] * [frpItens.\"Valor\"])]", 80.0},
          std::tuple{"DetEntrega", "[frpItens.\"ENTREGA\"]", 70.0}}) {
        itens.addMemo(QString::fromLatin1(nome), QRectF(x, 0, largura, 12), QString::fromUtf8(expressao));
        x += largura + 2;
    }
    report::Band &rodape = pagina.addBand(report::BandType::DetailFooter, QStringLiteral("bndTotais"), QRectF(0, 120, 700, 28));
    rodape.setDataBand(QStringLiteral("bndItens"));
    // The total is PAGAR from the order itself, not a sum of the item lines above it.
    rodape.addMemo(QStringLiteral("memTotal"), QRectF(400, 0, 300, 12),
                   QStringLiteral("Total da OC: [FORMATFLOAT('#,##0.00', [frpCampos.\"PAGAR\"])]"));
    rodape.addMemo(QStringLiteral("memAviso"), QRectF(0, 14, 700, 12),
                   QString::fromUtf8("Todo fornecimento deve ser autorizado por pedido de compra, cujo número deverá constar na nota fiscal."));
}

TImpressaoPedidos::TImpressaoPedidos(const cm::TTipoImpressaoPedidos &tipo, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Tipo(tipo)
{
    setObjectName(QString::fromUtf8(tipo.nome));
    setWindowTitle(QString::fromUtf8(tipo.titulo));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // Opened for its columns, with a condition meant to match no order.
    Campos.setSql(QStringLiteral("select dataemi, local, fornecedor, numped from PEDIDO where numped = -1"));
    Campos.open();
    cbxReimpressao = new QCheckBox(QStringLiteral("Reimpressão"), pgnOpcoes);
    cbxReimpressao->setObjectName(QStringLiteral("cbxReimpressao"));
    cbxReimpressao->setToolTip(QStringLiteral("Imprimir apenas os já impressos"));
    cbxItensAgrupados = new QCheckBox(QStringLiteral("Itens agrupados"), pgnOpcoes);
    cbxItensAgrupados->setObjectName(QStringLiteral("cbxItensAgrupados"));
    // The boxes are created as children of pgnOpcoes, so they exist even if its layout is not a
    // grid; they are just not placed in it.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(cbxReimpressao, 4, 0);
        grade->addWidget(cbxItensAgrupados, 5, 0);
    }
    cbxItensAgrupados->setVisible(tipo.itensAgrupados);
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    Inicializar();
    // Cleared after Inicializar, so the form opens with both options off whatever that call left
    // in them.
    cbxReimpressao->setChecked(false);
    cbxItensAgrupados->setChecked(false);
}

TVisualizacaoDeRelatorio *TImpressaoPedidos::CriarTelaDeVisualizacao()
{
    // The reprint option is read at this moment and decides whether the new view keeps a list of
    // printed orders.
    return new TImpressaoPedidosVisualizacao(ui::mainWindow(), Tipo, cbxReimpressao->isChecked());
}

// Rewrites the SQL of the view from the current options. Each query is closed before its text is
// changed.
void TImpressaoPedidos::PrepararTelaDeVisualizacao()
{
    auto *tela = static_cast<TImpressaoPedidosVisualizacao *>(ObterTelaDeVisualizacao());
    tela->Itens->close();
    // The type is tested together with the checkbox, so a type without grouping gets single lines
    // even if the hidden box were checked.
    tela->Itens->setSql(cm::InstrucaoDosItens(Tipo, Tipo.itensAgrupados && cbxItensAgrupados->isChecked()));
    // the descriptions of the characteristics of the sales-quote item behind each order item
    cm::TMDCaracteristicas caracteristicas;
    const QString campos = caracteristicas.MontarCamposCaracteristicas(QStringLiteral("Orçamento"), true);
    // With no characteristics configured there is nothing to select and the child is not created.
    // The pointer test keeps a second preparation of the same view from adding the child again.
    if (!campos.isEmpty() && !tela->CaracteristicasOrcamentoIt) {
        tela->CaracteristicasOrcamentoIt = &tela->CriarDataSetFilho(
            tela->Itens, QStringLiteral("CaracteristicasOrcamentoIt"),
            QStringLiteral("select [Orçamentoit].*, ") + campos + QStringLiteral(" from [Orçamentoit]")
                + caracteristicas.MontarJuncoesCaracteristicas(QStringLiteral("Orçamento"))
                + QStringLiteral("\nwhere [Orçamentoit].Id_item = :id_Orcam"));
        if (ModuloDados)
            ModuloDados->LigarDataSet(*tela->CaracteristicasOrcamentoIt);
    }
    tela->Pedidos.close();
    // findField comes first because the parameter may not exist in the company's table. A value
    // such as "s " becomes "S" and limits the print to authorised orders; any other value, an
    // absent field or a null ModuloDados leaves the filter out.
    const bool autorizacao = ModuloDados && ModuloDados->ParametrosEmpresa.findField(QStringLiteral("UsarAutorizacaoPedidoDeCompra"))
                             && ModuloDados->ParametrosEmpresa.fieldByName(QStringLiteral("UsarAutorizacaoPedidoDeCompra"))
                                        .asString()
                                        .trimmed()
                                        .toUpper()
                                    == u"S";
    tela->Pedidos.setSql(cm::InstrucaoDosPedidos(Tipo, autorizacao));
}

void TImpressaoPedidos::PassarParametros()
{
    auto *tela = static_cast<TImpressaoPedidosVisualizacao *>(ObterTelaDeVisualizacao());
    // the login as a value, whatever quotes it holds
    tela->Relatorio.variables().setValue(QStringLiteral("Operador"), ModuloDados ? ModuloDados->ObterNomeOperador() : QString());
    // 'J' selects the orders already registered as printed, 'I' those still to be printed.
    tela->Pedidos.paramByName(QStringLiteral("SITIMP")).setValue(cbxReimpressao->isChecked() ? QStringLiteral("J") : QStringLiteral("I"));
}

// Offers to register the orders just printed. A failed print, a missing view and a reprint leave
// without a question.
void TImpressaoPedidos::AposImprimir(bool ok)
{
    auto *tela = static_cast<TImpressaoPedidosVisualizacao *>(ObterTelaDeVisualizacao());
    if (!ok || !tela || !tela->Impressos)
        return;
    // The list is copied and emptied before the question, so after a "no" or a failed update the
    // next print starts from an empty list.
    const QList<int> numeros = *tela->Impressos;
    tela->Impressos->clear();
    if (numeros.isEmpty())
        return;
    if (Perguntar(QStringLiteral("Foram impressos %1 pedidos. Você deseja registrar a impressão ?").arg(numeros.size()), pbSimNao) != rpSim)
        return;
    cm::RegistrarImpressaoDosPedidos(numeros);
}

// Chooses the addresses for the e-mail. If every row belongs to one supplier, its own address and
// its contact's replace para and copia; suppliers 12 and 12 give those of the last row, while 12
// and 15 return para and copia at the second row. The scan moves the cursor of the dataset it
// receives.
std::pair<QString, QString> TImpressaoPedidos::DestinatariosDoFornecedor(db::Dataset &pedidos, const QString &para, const QString &copia)
{
    if (!pedidos.isActive() || pedidos.isEmpty())
        return {para, copia};
    QString email, contato;
    QVariant fornecedor;
    bool primeiro = true;
    for (pedidos.first(); !pedidos.eof(); pedidos.next()) {
        const QVariant f = pedidos.fieldByName(QStringLiteral("FORNECEDOR")).value();
        // The first row has nothing to be compared with; without the flag it would be tested
        // against an unset QVariant.
        if (!primeiro && f != fornecedor)
            return {para, copia};
        primeiro = false;
        fornecedor = f;
        email = pedidos.fieldByName(QStringLiteral("EMAIL")).asString();
        contato = pedidos.fieldByName(QStringLiteral("Email do contato")).asString();
    }
    return {email, contato};
}

void TImpressaoPedidos::EnviarPorEmail(const QString &para, const QString &copia, const QString &assunto, const QString &texto,
                                       const QString &anexo, int opcao)
{
    auto *tela = static_cast<TImpressaoPedidosVisualizacao *>(ObterTelaDeVisualizacao());
    // Without a view there are no orders to take a supplier from, so the addresses go on as given.
    if (!tela) {
        TRelatorioFrp::EnviarPorEmail(para, copia, assunto, texto, anexo, opcao);
        return;
    }
    const auto [destino, comCopia] = DestinatariosDoFornecedor(tela->Pedidos, para, copia);
    TRelatorioFrp::EnviarPorEmail(destino, comCopia, assunto, texto, anexo, opcao);
}

void AbrirImpressaoPedidos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TImpressaoPedidos(cm::ImpressaoDePedidos(), ui::mainWindow(), std::move(solicitante)));
}

void AbrirImpressaoPedidosOS(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TImpressaoPedidos(cm::ImpressaoDePedidosOS(), ui::mainWindow(), std::move(solicitante)));
}
