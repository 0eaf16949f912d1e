/*
 * Prints purchase orders and service orders from one set of classes, steered by a
 * TTipoImpressaoPedidos value that selects the SQL, the titles and the layout. TImpressaoPedidos
 * is the options window; it creates the preview, puts the final SQL and parameters into it and
 * acts after printing. The preview holds the order query with its child queries and builds the
 * built-in report model on them. While bands print, a hook collects the order numbers in
 * Impressos, and AposImprimir offers to register them. On a reprint that list does not exist, so
 * nothing is collected or registered.
 */
#include "CM/pedidos/ImpressaoPedidos.h"

#include "CM/pedidos/Caracteristicas.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/impressao/RegistroDeImpressao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/report/Band.h"
#include "platform/report/Format.h"
#include "platform/report/Objects.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMainWindow>
#include <QTabWidget>

namespace cm {

// The two descriptors are function-local statics, so the references handed out stay valid for the
// whole run. The third text is compared with PEDIDO.Tipo in the SQL, and the flag after it tells
// whether items may be grouped.
const TTipoImpressaoPedidos &ImpressaoDePedidos()
{
    static const TTipoImpressaoPedidos t{"ImpressaoPedidos", "Impressão de pedidos", "Estoque", true, "ORDEM DE COMPRA"};
    return t;
}

const TTipoImpressaoPedidos &ImpressaoDePedidosOS()
{
    static const TTipoImpressaoPedidos t{"ImpressaoPedidosOS", "Impressão de OS", "OS", false, "ORDEM DE SERVIÇO"};
    return t;
}

// Builds the master query. The extra sums differ by type: a service order gets the retentions, a
// purchase order gets TotalIPI. ModeloPadrao prints these columns by name, so an alias changed
// here must change there too. The parameter SITIMP is left open for PassarParametros.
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
                                     "ValorSegSocial"
                                     // the federal fee withheld: products subject to it, from a supplier outside the
                                     // simple regime (an empty regime counting as outside)
                                     ",\n(select coalesce(sum(case when REF.SujeitoRetencaoTFFonte = 'S'\n"
                                     "   and coalesce(nullif(rtrim(CADASTRO.TipoSimplesNacional), ''), '1') = '1'\n"
                                     "   then I.Valor * 0.0465 * I.QTDE else 0 end), 0)\n"
                                     " from Pedidoit I left join REF on REF.NUMREF = I.NUMREF where I.NUMPED = PEDIDO.NUMPED) as TF")
                               : QStringLiteral(",\n(select coalesce(sum(I.IPI * I.QTDE), 0) from Pedidoit I where I.NUMPED = PEDIDO.NUMPED) as TotalIPI");
    // The left joins keep an order whose supplier, contact, place, operation or buyer has no
    // record. %1 follows the last column directly because the sums start with their own comma. An
    // order with null or empty Tipo counts as Estoque, so it comes out with the purchase orders
    // and not with the service orders. The fee in TF works out, for an item of 100.00 with
    // quantity 2, as 100 * 0.0465 * 2 = 9.30. The three texts go into a single arg call, so no
    // marker inside an inserted text is replaced again.
    return QString::fromUtf8(
               "select PEDIDO.*, FORNEC.SIGLAFOR, CADASTRO.NOMECAD, CADASTRO.ENDERECO, CADASTRO.NUMERO,\n"
               "CADASTRO.COMPLEMENTO, CADASTRO.BAIRRO, CADASTRO.TELEFONE, CADASTRO.CIDADE, CADASTRO.ESTADO, CADASTRO.CEP, CADASTRO.FAX,\n"
               "CADASTRO.CGCCPF, CADASTRO.INSCEST, CADASTRO.EMAIL, CONTATO.EMAIL as [Email do contato], CONTATO.NOME as [Nome do contato],\n"
               "LOCAL.DESCLOC, LOCAL.FILIAL, OPERACAO.DESCOPE as [Descrição da operação], COMPRADOR.NOME as [Nome do comprador]%1\n"
               "from PEDIDO\n"
               "left join FORNEC on FORNEC.FORNECEDOR = PEDIDO.FORNECEDOR\n"
               "left join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = PEDIDO.FORNECEDOR\n"
               "left join (select Numcad, Setor, Email, min(Nome) as NOME from CONTATOS group by Setor, Numcad, Email) CONTATO\n"
               "  on CONTATO.Numcad = PEDIDO.FORNECEDOR and CONTATO.Setor = (select [SetorMapaCotação] from PEMPRESA)\n"
               "left join LOCAL on LOCAL.LOCAL = PEDIDO.LOCAL\n"
               "left join OPERACAO on OPERACAO.OPERACAO = PEDIDO.OPERACAO\n"
               "left join OPERADOR COMPRADOR on COMPRADOR.NUMERO = PEDIDO.Comprador\n"
               "where PEDIDO.SITIMP = :SITIMP and coalesce(nullif(PEDIDO.Tipo, ''), 'Estoque') = '%2'%3")
        .arg(somasOS, QString::fromUtf8(tipo.tipo),
             somenteAutorizados ? QStringLiteral("\nand coalesce(PEDIDO.Autorizado, 'N') = 'S'") : QString());
}

// Returns the items of one order, :NUMPED. Grouping is ignored for a service order even when asked
// for, because that layout needs the item's own columns and [Entrega item], which the grouped
// query does not have.
QString InstrucaoDosItens(const TTipoImpressaoPedidos &tipo, bool agrupados)
{
    const bool os = QString::fromUtf8(tipo.tipo) == u"OS";
    // Both variants share these joins. The join with REF is an inner one, so an item without its
    // reference record is not listed; a missing colour does no harm. PEDIDO is joined for the
    // delivery date that a service item may borrow from its order.
    const QString juncoes = QStringLiteral("from Pedidoit inner join REF on REF.NUMREF = Pedidoit.NUMREF\n"
                                           "inner join PEDIDO on PEDIDO.NUMPED = Pedidoit.NUMPED\n"
                                           "left join COR on COR.[Código] = Pedidoit.COR\n"
                                           "where Pedidoit.NUMPED = :NUMPED\n");
    // Items merge when reference, price, colour and discount are all equal: 3 and 5 units of one
    // reference at 10.00 become one line of 8, with the earliest delivery date of the two. The
    // same reference at 11.00 stays on a line of its own.
    if (agrupados && !os)
        return QStringLiteral("select Pedidoit.NUMPED, Pedidoit.NUMREF, Pedidoit.Valor, Pedidoit.COR, Pedidoit.DescontoItem, "
                              "sum(Pedidoit.QTDE) as QTDE, sum(Pedidoit.IPI) as IPI, min(Pedidoit.ENTREGA) as ENTREGA,\n"
                              "REF.CODREF, REF.IDENT, REF.UNIDADE, REF.TIPO, COR.[Descrição] as [Descrição da Cor]\n")
               + juncoes
               + QStringLiteral("group by Pedidoit.NUMPED, Pedidoit.NUMREF, Pedidoit.Valor, Pedidoit.COR, Pedidoit.DescontoItem, "
                                "REF.CODREF, REF.IDENT, REF.UNIDADE, REF.TIPO, COR.[Descrição]\norder by Pedidoit.NUMREF");
    // Ungrouped items come in ID_ITEM order. For a service order, an item without delivery date
    // takes the order's date.
    return QStringLiteral("select Pedidoit.*, REF.CODREF, REF.IDENT, REF.UNIDADE, REF.TIPO, COR.[Descrição] as [Descrição da Cor]")
           + (os ? QStringLiteral(", coalesce(Pedidoit.ENTREGA, PEDIDO.ENTREGA) as [Entrega item]") : QString()) + u'\n' + juncoes
           + QStringLiteral("order by Pedidoit.ID_ITEM");
}

// Formats exactly ten digits, whatever separators came with them: 1123456789 becomes (11)
// 2345-6789. Any other count, an eleven-digit mobile number or an empty text included, is returned
// as it came, just trimmed.
QString FormatarTelefoneDoPedido(const QString &telefone)
{
    QString digitos;
    for (const QChar c : telefone)
        if (c.isDigit())
            digitos += c;
    if (digitos.size() != 10)
        return telefone.trimmed();
    return u'(' + digitos.left(2) + QStringLiteral(") ") + digitos.mid(2, 4) + u'-' + digitos.mid(6);
}

// Joins the company's root with the branch's own ending: 12345678000199 and 0002-70 give CNPJ:
// 12345678/0002-70. left(8) counts characters, so cgc has to start with eight digits without
// punctuation.
QString CnpjDaFilialDoPedido(const QString &cgc, const QString &estab)
{
    return QStringLiteral("CNPJ: ") + cgc.trimmed().left(8) + u'/' + estab.trimmed();
}

// Names the table PEDIDO and its key NUMPED for the shared routine, on the company's connection.
// AposImprimir calls it once the user has agreed.
int RegistrarImpressaoDosPedidos(const QList<int> &pedidos)
{
    return sf::RegistrarImpressao(ModuloDados->Empresa, QStringLiteral("PEDIDO"), pedidos, QStringLiteral("NUMPED"), true);
}

} // namespace cm

// Wires the order query, its children and the built-in model together. The children are tied to
// Pedidos, and their parameters, such as :NUMPED and :FILIAL, carry the names of columns in the
// order query.
TImpressaoPedidosVisualizacao::TImpressaoPedidosVisualizacao(QWidget *dono, const cm::TTipoImpressaoPedidos &tipo, bool reimpressao)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QString::fromUtf8(tipo.nome) + QStringLiteral("Visualizacao"));
    // A null Impressos is the mark of a reprint: the band hook and AposImprimir both test it
    // before doing anything.
    if (!reimpressao)
        Impressos = std::make_unique<QList<int>>();
    if (ModuloDados) {
        Pedidos.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Pedidos);
    }
    Pedidos.setLockType(db::LockType::ReadOnly);
    Pedidos.setCommandTimeout(90);
    // A first text, without the authorization filter and with ungrouped items below;
    // PrepararTelaDeVisualizacao replaces both according to the options.
    Pedidos.setSql(cm::InstrucaoDosPedidos(tipo, false));
    Consultas << &Pedidos;
    // The name is released and then bound to Pedidos, so that the frpCampos expressions in the
    // models read the orders of this window.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Pedidos);
    Itens = &CriarDataSetFilho(&Pedidos, QStringLiteral("Itens"), cm::InstrucaoDosItens(tipo, false));
    Vencimentos = &CriarDataSetFilho(&Pedidos, QStringLiteral("Vencimentos"),
                                     QStringLiteral("select * from PEDIDOVC where NUMPED = :NUMPED order by DATAVENC"));
    Categorias = &CriarDataSetFilho(&Pedidos, QStringLiteral("Categorias"),
                                    QString::fromUtf8("select PEDIDOEV.*, EVENTO.DESCEVENTO as [Descrição da categoria] from PEDIDOEV\n"
                                                      "left join EVENTO on EVENTO.CONTAEV = PEDIDOEV.CONTAEV\n"
                                                      "where PEDIDOEV.NUMPED = :NUMPED order by PEDIDOEV.id"));
    CentrosDeCustos = &CriarDataSetFilho(&Pedidos, QStringLiteral("CentrosDeCustos"),
                                         QString::fromUtf8("select PEDIDOCC.*, LCBA9.A09_DESCST as [Descrição do centro de custo],\n"
                                                           "EVENTO.DESCEVENTO as [Descrição da categoria], Obra.Nome from PEDIDOCC\n"
                                                           "left join LCBA9 on LCBA9.CONTACC = PEDIDOCC.CONTACC\n"
                                                           "left join EVENTO on EVENTO.CONTAEV = PEDIDOCC.CONTAEV\n"
                                                           "left outer join Obra on Obra.[Número] = PEDIDOCC.Obra\n"
                                                           "where PEDIDOCC.NUMPED = :NUMPED order by PEDIDOCC.id"));
    // FILIAL comes from the order's LOCAL, so the heading shows the branch of the place that buys
    // and can change from one order to the next.
    Filiais = &CriarDataSetFilho(&Pedidos, QStringLiteral("Filiais"), QStringLiteral("select * from FILIAL where FILIAL = :FILIAL"));
    // Has no parameter: the company row is the same for every order. The hook takes from it the
    // root of the CNPJ.
    Empresa = &CriarDataSetFilho(&Pedidos, QStringLiteral("Empresa"),
                                 QStringLiteral("select RAZAO_SOC as razao_soc, CGC as cgc from PEMPRESA"));
    if (ModuloDados)
        for (db::Dataset *d : {Itens, Vencimentos, Categorias, CentrosDeCustos, Filiais, Empresa})
            ModuloDados->LigarDataSet(*d);
    ModeloPadrao(tipo);
    // the band printed once per order tells which orders went out, in the built-in model and
    // in any stored one that names its order band the same
    Relatorio.hooks().beforeBand = [this](report::Run &, report::Band &banda, bool &) {
        // the branch's numbers in their forms, in this model and in a stored one naming them the same
        const auto texto = [&banda](const char *nome, const QString &t) {
            // A stored model may lack the memo or use the name for another kind of object; the
            // cast then gives null and the text is skipped.
            if (auto *m = dynamic_cast<report::Memo *>(banda.findObject(QString::fromLatin1(nome))))
                m->setText(t);
        };
        // The presence of memCNPJFilial picks the band to fill in. This runs before the band
        // prints, so the texts belong to the branch of the current order.
        if (Filiais && Filiais->isActive() && banda.findObject(QStringLiteral("memCNPJFilial"))) {
            const QString cgc = Empresa && Empresa->isActive() && !Empresa->isEmpty() ? Empresa->fieldByName(QStringLiteral("cgc")).asString() : QString();
            // An order whose branch is not found still gets the texts, with the branch's parts
            // empty, instead of keeping those of the order before.
            const bool filial = !Filiais->isEmpty();
            texto("memCNPJFilial", cm::CnpjDaFilialDoPedido(cgc, filial ? Filiais->fieldByName(QStringLiteral("ESTAB")).asString() : QString()));
            texto("memTelefoneFilial",
                  QStringLiteral("Fone: ") + cm::FormatarTelefoneDoPedido(filial ? Filiais->fieldByName(QStringLiteral("TELEFONE")).asString() : QString())
                      + QStringLiteral("   Fax: ")
                      + cm::FormatarTelefoneDoPedido(filial ? Filiais->fieldByName(QStringLiteral("FAX")).asString() : QString()));
        }
        // The order is noted when its band prints, so orders that were selected but did not reach
        // the report are not offered for registration. A stored model has to keep the band name
        // detPedido, in any letter case, for this to work.
        if (Impressos && banda.name().compare(QStringLiteral("detPedido"), Qt::CaseInsensitive) == 0 && Pedidos.isActive()
            && !Pedidos.eof()) {
            const int numero = Pedidos.fieldByName(QStringLiteral("NUMPED")).asInteger();
            // Keeps each number once, even if the band prints again for the same order; the count
            // in the question of AposImprimir depends on it.
            if (!Impressos->contains(numero))
                *Impressos << numero;
        }
    };
}

// Builds the page for both types: order block, items, totals and closing text. The type decides
// the item columns, the totals and where the closing goes. Memo positions are relative to their
// band, whose own rectangle is on the page.
void TImpressaoPedidosVisualizacao::ModeloPadrao(const cm::TTipoImpressaoPedidos &tipo)
{
    const bool os = QString::fromUtf8(tipo.tipo) == u"OS";
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8(tipo.titulo_documento), 700);
    const auto memo = [](report::Band &b, const char *nome, double x, double y, double largura, const QString &t) -> report::Memo & {
        // All memos are 12 high and the lines step by 13, which leaves one unit between them.
        return b.addMemo(QString::fromLatin1(nome), QRectF(x, y, largura, 12), t);
    };
    // the branch that buys, then the order's own block
    report::Band &pedido = pagina.addBand(report::BandType::MasterData, QStringLiteral("detPedido"), QRectF(0, 50, 700, 118));
    pedido.setDataset(QStringLiteral("frpCampos"));
    report::Picture &logo = pedido.addPicture(QStringLiteral("picLogotipo"), QRectF(0, 0, 90, 52));
    logo.setExpression(QStringLiteral("frpFiliais.\"Logotipo\""));
    memo(pedido, "memFilial", 100, 0, 600, QStringLiteral("[frpFiliais.\"DESCFIL\"]"));
    memo(pedido, "memEnderecoFilial", 100, 13, 600,
         QStringLiteral("[frpFiliais.\"ENDERECO\"] [frpFiliais.\"NUMERO\"] - [frpFiliais.\"BAIRRO\"] - [frpFiliais.\"CIDADE\"]"));
    // CNPJ: here and Fone: below are just starting texts; the beforeBand hook replaces them with
    // the branch's formatted numbers.
    memo(pedido, "memCNPJFilial", 100, 26, 250, QStringLiteral("CNPJ:"));
    memo(pedido, "memInscricaoFilial", 360, 26, 340, QString::fromUtf8("Inscrição estadual: [frpFiliais.\"INCEST\"]"));
    memo(pedido, "memCEPFilial", 100, 39, 250, QStringLiteral("CEP: [frpFiliais.\"CEP\"]"));
    memo(pedido, "memTelefoneFilial", 360, 39, 340, QStringLiteral("Fone:"));
    memo(pedido, "memNumero", 0, 58, 350, QString::fromUtf8(tipo.titulo_documento) + QStringLiteral(" [frpCampos.\"NUMPED\"]"));
    // an order without date prints none
    memo(pedido, "memData", 500, 58, 200, QStringLiteral("DATA: [frpCampos.\"DATAEMI\"]"))
        .setDisplayFormat(report::DisplayFormat{report::DisplayFormat::Kind::Date, QStringLiteral("dd/mm/yyyy")});
    memo(pedido, "memFornecedor", 0, 72, 500, QStringLiteral("Fornecedor: [frpCampos.\"FORNECEDOR\"] [frpCampos.\"NOMECAD\"]"));
    memo(pedido, "memContato", 0, 85, 500, QStringLiteral("Contato: [frpCampos.\"VENDEDOR\"]"));
    // The extra line at 98 ends at 110, inside the band's height of 118.
    if (os)
        memo(pedido, "memObra", 0, 98, 500, QStringLiteral("Obra : [frpCampos.\"LOCAL\"] [frpCampos.\"DESCLOC\"]"));

    report::Band &itens = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndItens"), QRectF(0, 176, 700, 13));
    itens.setDataset(QStringLiteral("frpItens"));
    double x = 0;
    using Coluna = std::tuple<const char *, const char *, double>;
    // The fields named here must exist in InstrucaoDosItens. The purchase columns have to be in
    // both of its variants, grouped and ungrouped, while [Entrega item] exists for service orders
    // alone. DetTotal is quantity times price, without discount or IPI.
    const std::vector<Coluna> colunas =
        os ? std::vector<Coluna>{{"DetCodigo", "[frpItens.\"NUMREF\"]", 50.0},
                                 {"DetDescricao", "[frpItens.\"IDENT\"] [frpItens.\"Complemento\"]", 330.0},
                                 {"DetQuantidade", "[FORMATFLOAT('#,##0.00', [frpItens.\"QTDE\"])]", 70.0},
                                 {"DetPreco", "[FORMATFLOAT('#,##0.00', [frpItens.\"Valor\"])]", 80.0},
                                 {"DetTotal", "[FORMATFLOAT('#,##0.00', [frpItens.\"QTDE\"] * [frpItens.\"Valor\"])]", 80.0},
                                 {"DetEntrega", "[frpItens.\"Entrega item\"]", 70.0}}
           : std::vector<Coluna>{{"DetCodigo", "[frpItens.\"CODREF\"]", 70.0},
                                 {"DetDescricao", "[frpItens.\"IDENT\"]", 250.0},
                                 {"DetUnidade", "[frpItens.\"UNIDADE\"]", 40.0},
                                 {"DetQuantidade", "[FORMATFLOAT('#,##0.00', [frpItens.\"QTDE\"])]", 70.0},
                                 {"DetPreco", "[FORMATFLOAT('#,##0.00', [frpItens.\"Valor\"])]", 80.0},
                                 {"DetTotal", "[FORMATFLOAT('#,##0.00', [frpItens.\"QTDE\"] * [frpItens.\"Valor\"])]", 80.0},
                                 {"DetEntrega", "[frpItens.\"ENTREGA\"]", 70.0}};
    for (const auto &[nome, expressao, largura] : colunas) {
        itens.addMemo(QString::fromLatin1(nome), QRectF(x, 0, largura, 12), QString::fromUtf8(expressao));
        // Two units separate the columns. The last one ends at 690 for a service order and at 672
        // for a purchase order, both within the page width of 700; a wider column must keep to
        // that limit.
        x += largura + 2;
    }

    report::Band &rodape = pagina.addBand(report::BandType::DetailFooter, QStringLiteral("bndTotais"), QRectF(0, 196, 700, 300));
    // Ties the totals to the item band, so they close the items of each order.
    rodape.setDataBand(QStringLiteral("bndItens"));
    // Reads the totals from the order row, not from the item lines, so grouping the items does not
    // change them.
    const auto valor = [](const char *campo) {
        return QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCampos.\"%1\"])]").arg(QString::fromLatin1(campo));
    };
    double y = 0;
    // Adds one line at the right and moves y down by 13. The captured y is what places everything
    // after it: seven lines leave it at 91, six at 78.
    const auto total = [&](const char *nome, const QString &rotulo, const QString &expressao) {
        memo(rodape, nome, 400, y, 300, rotulo + u' ' + expressao);
        y += 13;
    };
    if (os) {
        total("memSubtotal", QStringLiteral("Subtotal:"), valor("TOTITENS"));
        total("memDesconto", QStringLiteral("Desconto:"), valor("DESCONTO"));
        total("memTotal", QStringLiteral("Total da OC:"), valor("PAGAR"));
        total("memISS", QStringLiteral("ISS retido:"), valor("ISSRetido"));
        total("memIRRF", QStringLiteral("IRRF retido:"), valor("IRRFRetido"));
        total("memINSS", QStringLiteral("INSS retido:"), valor("ValorSegSocial"));
        total("memTF", QStringLiteral("TF retida:"), valor("TF"));
    } else {
        total("memSemImpostos", QStringLiteral("Total sem impostos:"), valor("TOTITENS"));
        total("memDesconto", QStringLiteral("Desconto:"), valor("DESCONTO"));
        total("memIPI", QStringLiteral("Total IPI:"), valor("TotalIPI"));
        total("memFrete", QStringLiteral("Total frete:"), valor("FRETE"));
        total("memOutros", QStringLiteral("Outros:"), valor("OUTROS"));
        total("memTotal", QStringLiteral("Total da OC:"), valor("PAGAR"));
    }
    // The closing text stays in the totals band for a purchase order and moves to a band of its
    // own for a service order, which has classifications to print in between.
    report::Band *fecho = &rodape;
    if (os) {
        // the order's classification, one row a line, between the totals and the closing
        rodape.setBounds(QRectF(0, 196, 700, y + 4));
        report::Band &categorias = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndCategorias"), QRectF(0, 500, 700, 13));
        categorias.setDataset(QStringLiteral("frpCategorias"));
        memo(categorias, "memCategoria", 0, 0, 600,
             QString::fromUtf8("CATEGORIA: [frpCategorias.\"CONTAEV\"] [frpCategorias.\"Descrição da categoria\"]"));
        memo(categorias, "memValorCategoria", 600, 0, 100, QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCategorias.\"VALOR\"])]"));
        report::Band &centros = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndCentrosDeCusto"), QRectF(0, 520, 700, 13));
        centros.setDataset(QStringLiteral("frpCentrosDeCustos"));
        memo(centros, "memCentroDeCusto", 0, 0, 600,
             QString::fromUtf8("CENTRO DE CUSTO: [frpCentrosDeCustos.\"CONTACC\"] [frpCentrosDeCustos.\"Descrição do centro de custo\"]"));
        memo(centros, "memValorCentroDeCusto", 600, 0, 100, QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCentrosDeCustos.\"VALOR\"])]"));
        fecho = &pagina.addBand(report::BandType::DetailData, QStringLiteral("bndFechamento"), QRectF(0, 540, 700, 200));
        fecho->setDataset(QStringLiteral("1"));
        // Positions start again from the top, because fecho now points to a new band.
        y = 0;
    }
    // From here on both types write through the same reference, with y already right for the band
    // chosen. The purchase closing ends at 193 of 300 and the service closing at 141 of 200; added
    // lines must fit in what is left.
    report::Band &rodapeFinal = *fecho;
    y += 4;
    memo(rodapeFinal, "memObservacoes", 0, y, 700, QString::fromUtf8("OBSERVAÇÕES: [frpCampos.\"Observação\"]"));
    y += 13;
    memo(rodapeFinal, "memCondicao", 0, y, 700, QString::fromUtf8("Condição de pagamento: [frpCampos.\"Descrição da operação\"]"));
    y += 17;
    if (os) {
        const char *clausulas[] = {
            "1. Esta ordem de serviço só tem validade após a assinatura da contratante.",
            "2. O número desta ordem de serviço deve constar na nota fiscal.",
            "3. Esta ordem de serviço deve ser anexada à nota fiscal.",
            "4. As partes se comprometem a cumprir a legislação anticorrupção, de probidade administrativa, de defesa da "
            "concorrência e ambiental aplicável.",
        };
        int n = 0;
        for (const char *c : clausulas) {
            // Names the memos memClausula1 to memClausula4. The temporary Latin-1 text lives until
            // the call returns, and memo turns it into a QString before that.
            memo(rodapeFinal, QStringLiteral("memClausula%1").arg(++n).toLatin1().constData(), 0, y, 700, QString::fromUtf8(c));
            y += 13;
        }
    } else {
        memo(rodapeFinal, "memAviso", 0, y, 700,
             QString::fromUtf8("Todo fornecimento deve ser autorizado por pedido de compra, cujo número deverá constar na nota fiscal."));
        y += 13;
        memo(rodapeFinal, "memRecusa", 0, y, 700,
             QString::fromUtf8("A [frpFiliais.\"DESCFIL\"] poderá recusar mercadorias enviadas sem o pedido de compra, em desacordo com ele "
                               "ou após a data de entrega, sem que lhe caiba pagamento algum."));
        y += 13;
    }
    // Leaves blank space above the names at the foot of the document.
    y += 30;
    memo(rodapeFinal, "memComprador", 0, y, 300, QStringLiteral("[frpCampos.\"Nome do comprador\"]"));
    y += 13;
    // Shares its line with memAutorizacao: one starts at 0, the other at 400, and y does not move
    // between them.
    memo(rodapeFinal, "memGerente", 0, y, 300, QStringLiteral("Gerente do setor"));
    memo(rodapeFinal, "memAutorizacao", 400, y, 300, QString::fromUtf8("Autorização da compra"));
}

// Builds the options window for one type. The two check boxes made here steer the rest: reprint
// decides the SITIMP value and whether Impressos exists, grouping decides the item query.
TImpressaoPedidos::TImpressaoPedidos(const cm::TTipoImpressaoPedidos &tipo, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Tipo(tipo)
{
    setObjectName(QString::fromUtf8(tipo.nome));
    setWindowTitle(QString::fromUtf8(tipo.titulo));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // No row is expected for number -1; the query opens for its four columns, not for data.
    Campos.setSql(QStringLiteral("select dataemi, local, fornecedor, numped from PEDIDO where numped = -1"));
    Campos.open();
    cbxReimpressao = new QCheckBox(QStringLiteral("Reimpressão"), pgnOpcoes);
    cbxReimpressao->setObjectName(QStringLiteral("cbxReimpressao"));
    cbxReimpressao->setToolTip(QStringLiteral("Imprimir apenas os já impressos"));
    cbxItensAgrupados = new QCheckBox(QStringLiteral("Itens agrupados"), pgnOpcoes);
    cbxItensAgrupados->setObjectName(QStringLiteral("cbxItensAgrupados"));
    // The boxes are children of pgnOpcoes in any case; they get rows 4 and 5 when its layout is a
    // grid.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(cbxReimpressao, 4, 0);
        grade->addWidget(cbxItensAgrupados, 5, 0);
    }
    // A service order never groups its items, so the box is hidden there;
    // PrepararTelaDeVisualizacao tests the type again before it uses the box.
    cbxItensAgrupados->setVisible(tipo.itensAgrupados);
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    Inicializar();
    // Cleared after Inicializar, so whatever that call does to the boxes, the window opens for a
    // first printing with separate items.
    cbxReimpressao->setChecked(false);
    cbxItensAgrupados->setChecked(false);
}

// The reprint choice is read here to decide whether the preview gets its Impressos list. The other
// methods cast the preview to this class, so it must remain the type created.
TVisualizacaoDeRelatorio *TImpressaoPedidos::CriarTelaDeVisualizacao()
{
    return new TImpressaoPedidosVisualizacao(ui::mainWindow(), Tipo, cbxReimpressao->isChecked());
}

// Puts the SQL that depends on the options and on the company's parameters into the preview. Each
// dataset is closed before its text changes.
void TImpressaoPedidos::PrepararTelaDeVisualizacao()
{
    auto *tela = static_cast<TImpressaoPedidosVisualizacao *>(ObterTelaDeVisualizacao());
    tela->Itens->close();
    tela->Itens->setSql(cm::InstrucaoDosItens(Tipo, Tipo.itensAgrupados && cbxItensAgrupados->isChecked()));
    // the descriptions of the characteristics of the sales-quote item behind each order item
    cm::TMDCaracteristicas caracteristicas;
    const QString campos = caracteristicas.MontarCamposCaracteristicas(QStringLiteral("Orçamento"), true);
    // The child dataset is created once per preview; when the preview is prepared again, the
    // pointer is already set. With no characteristics configured, campos is empty and no dataset
    // is made, since the select would end in a loose comma.
    if (!campos.isEmpty() && !tela->CaracteristicasOrcamentoIt) {
        // Hangs from Itens and not from Pedidos: id_Orcam belongs to the item, so the quote row
        // changes with each item line.
        tela->CaracteristicasOrcamentoIt = &tela->CriarDataSetFilho(
            tela->Itens, QStringLiteral("CaracteristicasOrcamentoIt"),
            QStringLiteral("select [Orçamentoit].*, ") + campos + QStringLiteral(" from [Orçamentoit]")
                + caracteristicas.MontarJuncoesCaracteristicas(QStringLiteral("Orçamento"))
                + QStringLiteral("\nwhere [Orçamentoit].Id_item = :id_Orcam"));
        if (ModuloDados)
            ModuloDados->LigarDataSet(*tela->CaracteristicasOrcamentoIt);
    }
    tela->Pedidos.close();
    // findField comes first, so a company without this parameter counts as not using authorization
    // instead of reaching fieldByName. Blanks and letter case do not matter: s with a space behind
    // it counts as S. When it is on, just the orders with Autorizado equal to S are printed.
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
    tela->Pedidos.paramByName(QStringLiteral("SITIMP")).setValue(cbxReimpressao->isChecked() ? QStringLiteral("J") : QStringLiteral("I"));
}

// Offers to register the orders that went out. It stops when printing failed, when there is no
// preview, or on a reprint, whose Impressos is null.
void TImpressaoPedidos::AposImprimir(bool ok)
{
    auto *tela = static_cast<TImpressaoPedidosVisualizacao *>(ObterTelaDeVisualizacao());
    if (!ok || !tela || !tela->Impressos)
        return;
    // The numbers are copied and the list emptied before the question, so the next printing starts
    // its own count whatever the answer is.
    const QList<int> numeros = *tela->Impressos;
    tela->Impressos->clear();
    if (numeros.isEmpty())
        return;
    // Any answer other than yes registers nothing, and the numbers are not kept for later.
    if (Perguntar(QStringLiteral("Foram impressos %1 pedidos. Você deseja registrar a impressão ?").arg(numeros.size()), pbSimNao) != rpSim)
        return;
    cm::RegistrarImpressaoDosPedidos(numeros);
}

// Chooses the recipients of the e-mail. When all the orders belong to one supplier, its address
// and its contact's replace the ones passed in; suppliers 12 and 12 qualify, while 12 and 15
// return para and copia at the second row. A closed or empty dataset returns them too. The search
// moves the cursor and does not put it back.
std::pair<QString, QString> TImpressaoPedidos::DestinatariosDoFornecedor(db::Dataset &pedidos, const QString &para, const QString &copia)
{
    if (!pedidos.isActive() || pedidos.isEmpty())
        return {para, copia};
    QString email, contato;
    QVariant fornecedor;
    bool primeiro = true;
    for (pedidos.first(); !pedidos.eof(); pedidos.next()) {
        const QVariant f = pedidos.fieldByName(QStringLiteral("FORNECEDOR")).value();
        // The first row has nothing to be compared with; without the flag, its supplier would
        // differ from the empty QVariant and the loop would give up at once.
        if (!primeiro && f != fornecedor)
            return {para, copia};
        primeiro = false;
        fornecedor = f;
        email = pedidos.fieldByName(QStringLiteral("EMAIL")).asString();
        contato = pedidos.fieldByName(QStringLiteral("Email do contato")).asString();
    }
    return {email, contato};
}

// Replaces the recipients and leaves the sending to the base class, with subject, text, attachment
// and option unchanged. Without a preview there are no orders to look at, so the addresses pass
// through as given.
void TImpressaoPedidos::EnviarPorEmail(const QString &para, const QString &copia, const QString &assunto, const QString &texto,
                                       const QString &anexo, int opcao)
{
    auto *tela = static_cast<TImpressaoPedidosVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela) {
        TRelatorioFrp::EnviarPorEmail(para, copia, assunto, texto, anexo, opcao);
        return;
    }
    const auto [destino, comCopia] = DestinatariosDoFornecedor(tela->Pedidos, para, copia);
    TRelatorioFrp::EnviarPorEmail(destino, comCopia, assunto, texto, anexo, opcao);
}

// This function and the next differ just in the descriptor they pass; the window class is the same
// for both.
void AbrirImpressaoPedidos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TImpressaoPedidos(cm::ImpressaoDePedidos(), ui::mainWindow(), std::move(solicitante)));
}

void AbrirImpressaoPedidosOS(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TImpressaoPedidos(cm::ImpressaoDePedidosOS(), ui::mainWindow(), std::move(solicitante)));
}
