/*
 * Turns the XML of a received NF-e into a financial document opened in the editor for the user to
 * confirm. ImportarNFe first has LerXML check the note and resolve its supplier and products, then
 * fills the editor's datasets, runs it and decides the transaction by what was saved. LerXML
 * reaches the user only through two callbacks, so it can run without windows. A supplier or
 * product link made on the way is written before the document's transaction opens and outlives a
 * cancelled import; the document and its stored XML stand or fall together.
 */
#include "dfe/importacao/ImportacaoNFe.h"
#include "nfe/xml/EsquemasNfe.h"
#include "Sf/impostos/XMLDaNFe.h"

#include "CM/fornecedores/VinculoProdutoFornecedor.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QDateTime>

#include <utility>

namespace dfe {

namespace {

// The position in this table is the index that TipoDaImportacaoDe takes, so changing the order
// changes which import an index means. That function's upper bound, 4, has to follow the number of
// rows.
const TipoDaImportacao kTiposDaImportacao[] = {
    {"Entrada", 7, "Nota de estoque", " - Entrada", true, true},
    {"Contas a Pagar", 0, "Conta a pagar/receber", " - Contas a Pagar", false, true},
    {"Simples Remessa", 28, "Nota de estoque", " - Simples Remessa", true, false},
    {"Simples Faturamento", 30, "Nota de estoque", " - Simples Faturamento", true, true},
};

// LerXML keeps just the first letter of the application, R, I, C or A, and later choices compare
// that letter. A new entry therefore needs an initial of its own.
const char *const kAplicacoesDaImportacao[] = {"Revenda", "Industrialização", "Consumo", "Ativo Imobilizado"};

// First row only, as values in column order. An aggregate such as `max` returns a row even when
// nothing matches, so its callers also have to expect a null value in a list that is not empty.
QVariantList linha(db::Connection &c, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    db::Dataset d(QStringLiteral("qryImportacao"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (const auto &[nome, valor] : valores)
        d.paramByName(QString::fromUtf8(nome)).setValue(valor);
    d.open();
    QVariantList l;
    if (!d.eof())
        for (int i = 0; i < d.fieldCount(); ++i)
            l << d.field(i).value();
    return l;
}

void executar(db::Connection &c, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    db::Params p;
    for (const auto &[nome, valor] : valores)
        p.add(db::Param(QString::fromUtf8(nome))).setValue(valor);
    c.execute(sql, p);
}

// Decimals are kept exact up to this point and become floating point only on their way into a
// dataset field.
QVariant dinheiro(const nfe::Decimal &d) { return d.ParaDouble(); }

// A column the dataset does not have is skipped in silence. A misspelt name therefore loses its
// value without an error, so check names against the dataset when adding one.
void por(db::Dataset &d, const char *campo, const QVariant &valor)
{
    if (db::Field *f = d.findField(QString::fromUtf8(campo)))
        f->setValue(valor);
}

} // namespace

std::span<const TipoDaImportacao> TiposDaImportacao() { return kTiposDaImportacao; }
// An index below 0 or above 3 falls back to the first row, "Entrada", so the reference returned is
// valid for any input.
const TipoDaImportacao &TipoDaImportacaoDe(int indice) { return indice >= 0 && indice < 4 ? kTiposDaImportacao[indice] : kTiposDaImportacao[0]; }
std::span<const char *const> AplicacoesDaImportacao() { return kAplicacoesDaImportacao; }

// `exceto` leaves one document out of the search: ImportarNFe passes the one just saved, which
// carries this key itself and would otherwise be found as its own duplicate.
QString RecusaDaNFeJaImportada(db::Connection &empresa, const QString &chave, qint64 exceto)
{
    const QVariantList l = linha(empresa, QStringLiteral("select min(NUMINT) from DOCPAG where ChaveNFE = :Chave and NUMINT <> :Exceto"),
                                 {{"Chave", chave.trimmed()}, {"Exceto", exceto}});
    // `min` gives one row holding null when no document has the key, so the null is what says the
    // note is new.
    if (l.isEmpty() || l.at(0).isNull())
        return {};
    return QStringLiteral("A NF-e %1 já foi importada no documento %2").arg(chave.trimmed()).arg(l.at(0).toLongLong());
}

// The part before the slash, with a comma for the point: `1234.1/3` gives `1234,1`. A number
// without a slash, such as `001`, gives empty text, which ImportarNFe stores as null.
QString NumeroDaParcela(const QString &nDup)
{
    QString n = nDup;
    n.replace(u'.', u',');
    const qsizetype barra = n.indexOf(u'/');
    return barra < 0 ? QString() : n.left(barra);
}

// The three rows, CADASTRO, CLASSCAD and FORNEC, share one number and one transaction, so a
// failure in any of them leaves no half-registered supplier.
qint64 CadastrarFornecedor(db::Connection &empresa, const EmitenteLido &e)
{
    TAmpulheta ampulheta;
    db::TransactionGuard transacao(empresa);
    const QVariantList maior = linha(empresa, QStringLiteral("select max(NUMCAD) from CADASTRO"), {});
    // Next number after the highest: 120 gives 121. An empty table gives a null maximum, read as
    // 0, so numbering starts at 1.
    const qint64 novo = (maior.isEmpty() ? 0 : maior.at(0).toLongLong()) + 1;
    // Each text is cut to a fixed length before the insert: a name of 75 characters keeps its
    // first 60. The CPF is used only when the issuer has no CNPJ.
    executar(empresa,
             QStringLiteral("insert into CADASTRO (NUMCAD, CGCCPF, NOMECAD, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, ESTADO, TELEFONE, PAIS, INSCEST) "
                            "values (:N, :CGCCPF, :Nome, :Endereco, :Numero, :Bairro, :Cidade, :CEP, :Estado, :Telefone, :Pais, :IE)"),
             {{"N", novo},
              {"CGCCPF", !e.CNPJ.isEmpty() ? e.CNPJ : e.CPF},
              {"Nome", e.Nome.left(60)},
              {"Endereco", e.Logradouro.left(60)},
              {"Numero", e.Numero.left(10)},
              {"Bairro", e.Bairro.left(40)},
              {"Cidade", e.Municipio.left(60)},
              {"CEP", e.CEP.left(8)},
              {"Estado", e.UF.left(2)},
              {"Telefone", e.Fone.left(20)},
              {"Pais", e.Pais.left(60)},
              {"IE", e.IE.left(20)}});
    executar(empresa, QStringLiteral("insert into CLASSCAD (NUMCAD, Classe) values (:N, 'Fornecedor')"), {{"N", novo}});
    executar(empresa, QStringLiteral("insert into FORNEC (FORNECEDOR, CONTICMS) values (:N, 'S')"), {{"N", novo}});
    transacao.commit();
    return novo;
}

// The order matters: everything that can refuse the note itself comes before the first question to
// the user and the first write. Refusals are raised as EErro, so a result that is returned belongs
// to a note that passed all of them.
DadosDaImportacao LerXML(db::Connection &empresa, const PedidoDaImportacao &pedido, const PerguntarCadastro &cadastrar,
                         const VincularProduto &vincular)
{
    DadosDaImportacao r;
    const LeituraDaNFe lida = LerNFe(pedido.Xml);
    if (!lida.Lida)
        throw EErro(QString::fromUtf8(kXmlMalFormado) + (lida.Recusa.isEmpty() ? QString() : u'\n' + lida.Recusa));
    r.Nota = lida.Nota;
    const NotaLida &n = r.Nota;
    // a note that carries another key than the one asked for is not this one
    if (!pedido.Chave.trimmed().isEmpty() && !n.Chave.isEmpty() && n.Chave != pedido.Chave.trimmed())
        throw EErro(QString::fromUtf8(kXmlMalFormado));
    // nothing is registered or stored for a note that lacks what the import reads
    if (!n.Faltando.isEmpty())
        throw EErro(QString::fromUtf8(kXmlMalFormado) + QString::fromUtf8("\nFaltam no XML: ") + n.Faltando.join(QStringLiteral(", ")) + u'.');
    // the file whole against its layout: the authorised process, or the note alone
    const QString esquema = n.Raiz == u"nfeProc" ? QStringLiteral("procNFe_v4.00.xsd") : QStringLiteral("nfe_v4.00.xsd");
    // The text is brought to UTF-8 before validation, and only the first of the schema's errors is
    // shown. The root element picks the schema: `nfeProc` wraps the note with its authorisation,
    // anything else is judged as the note alone.
    if (const QStringList erros = nfe::ValidarContraEsquema(sf::XMLEmUTF8(pedido.Xml), esquema); !erros.isEmpty())
        throw EErro(QString::fromUtf8(kXmlMalFormado) + QStringLiteral("\nO XML não é válido em %1: %2").arg(esquema, erros.first()));
    if (n.Emitente.CNPJ.isEmpty() || n.CNPJDestinatario.isEmpty() || n.Numero.isEmpty() || !n.Emissao.isValid())
        throw EErro(QString::fromUtf8(kXmlMalFormado));
    // A note without a key of its own is searched by the key that was asked for.
    if (const QString recusa = RecusaDaNFeJaImportada(empresa, n.Chave.isEmpty() ? pedido.Chave : n.Chave); !recusa.isEmpty())
        throw EErro(recusa);

    // The lowest code wins when several document types fit the model. None at all is not a
    // refusal: `CodDoc` stays empty and the import goes on.
    const QVariantList doc = linha(empresa, QStringLiteral("select CODDOC from DOCUMENT where MODFISCAL = :Modelo and Tipo = :Tipo order by CODDOC"),
                                   {{"Modelo", n.Modelo}, {"Tipo", QString::fromUtf8(pedido.Tipo.TipoDocumento)}});
    r.CodDoc = doc.isEmpty() ? QString() : doc.at(0).toString().trimmed();

    // the recipient first: nothing is registered for a note of another branch
    if (n.CNPJDestinatario != pedido.Filial.CNPJ)
        throw EErro(QStringLiteral("A nota não foi emitida para a filial selecionada."));
    // The lowest number is taken when the CNPJ is registered more than once. An unknown CNPJ gives
    // null, read as 0, and leads to the question below.
    const QVariantList cad = linha(empresa, QStringLiteral("select min(NUMCAD) from CADASTRO where CGCCPF = :CNPJ"), {{"CNPJ", n.Emitente.CNPJ}});
    r.Fornecedor = cad.isEmpty() ? 0 : cad.at(0).toLongLong();
    if (r.Fornecedor < 1) {
        // A missing callback counts as a refusal, so a caller without windows does not register
        // suppliers unasked.
        if (!cadastrar || !cadastrar())
            throw EErro(QString::fromUtf8("Nota não importada."));
        // Committed inside CadastrarFornecedor, so the supplier stays even when the user later
        // closes the editor without saving.
        r.Fornecedor = CadastrarFornecedor(empresa, n.Emitente);
    }

    bool primeira = true;
    for (const ParcelaLida &p : n.Parcelas) {
        r.TemParcelas = true;
        // Instalments of zero or less are dropped, but `TemParcelas` is already true by then. With
        // 0.00, 100.00 and 200.00, the 100.00 becomes the first instalment, kept apart for the
        // document's header, and the 200.00 goes to `Parcelas`.
        if (p.Valor.Comparar(nfe::Decimal()) <= 0)
            continue;
        if (primeira) {
            r.PrimeiraParcela = p.Valor;
            r.PrimeiroVencimento = p.Vencimento;
            primeira = false;
            continue;
        }
        r.Parcelas.push_back({NumeroDaParcela(p.Numero), p.Vencimento, p.Valor});
    }

    // With no items to copy and no links wanted, the products are not looked up and the link
    // dialog does not appear.
    if (!pedido.Tipo.CopiaItens && !pedido.ItensDeContasAPagar)
        return r;
    const QString aplicacao = pedido.Aplicacao.trimmed().left(1).toUpper();
    for (const ItemLido &i : n.Itens) {
        // The link with the lowest ID wins when the supplier's code has several. The left join
        // keeps a link whose product has no REF row; its ICMS code is then empty.
        const QVariantList ref = linha(empresa,
                                       QStringLiteral("select rf.NUMREF, r.CODICMS from REFFOR rf left join REF r on r.NUMREF = rf.NUMREF "
                                                      "where rf.FORNECEDOR = :F and rf.CODREF = :C order by rf.ID"),
                                       {{"F", r.Fornecedor}, {"C", i.Codigo}});
        qint64 numref = ref.isEmpty() ? 0 : ref.at(0).toLongLong();
        QString codicms = ref.size() > 1 ? ref.at(1).toString().trimmed() : QString();
        // Covers both no link at all and a link whose product is empty. Without the callback, or
        // with nothing chosen in it, the item is left out and the loop goes on with the next.
        if (numref < 1) {
            numref = vincular ? vincular(r.Fornecedor, i) : 0;
            if (numref < 1)
                continue; // the link dialog warned that the entry goes on without this item
            // The query above ran before this product was chosen, so its ICMS code has to be read
            // now.
            const QVariantList icms = linha(empresa, QStringLiteral("select CODICMS from REF where NUMREF = :N"), {{"N", numref}});
            codicms = icms.isEmpty() ? QString() : icms.at(0).toString().trimmed();
        }
        // An import that does not copy items gets this far just to have its products linked.
        if (!pedido.Tipo.CopiaItens)
            continue;
        ItemDaImportacao item;
        item.Numref = numref;
        item.Aplicacao = aplicacao;
        // Consumption and fixed assets take code 90 whatever the product says; the other
        // applications keep the product's own code, which may be empty.
        item.CodIcms = aplicacao == u"C" || aplicacao == u"A" ? QStringLiteral("90") : codicms;
        item.Codigo = i.Codigo;
        item.Descricao = i.Descricao;
        item.Quantidade = i.Quantidade;
        item.Valor = i.ValorUnitario;
        // A quantity of zero gives zero for the three amounts instead of a division by it. A
        // discount of 10.00 over 4 units becomes 2.50 each, and over 3 units 3.333333, with six
        // decimal places.
        const bool temQuantidade = i.Quantidade.Comparar(nfe::Decimal()) != 0;
        // the editor's discount is a unit's, as its IPI and ST are: the line's would count once a unit
        item.Desconto = temQuantidade ? nfe::Decimal::Dividir(i.Desconto, i.Quantidade, 6) : nfe::Decimal();
        item.IPI = temQuantidade ? nfe::Decimal::Dividir(i.vIPI, i.Quantidade, 6) : nfe::Decimal();
        item.ICMSST = temQuantidade ? nfe::Decimal::Dividir(i.Icms.vICMSST, i.Quantidade, 6) : nfe::Decimal();
        r.Itens.push_back(item);
    }
    return r;
}

namespace {

// The link dialog over a new REFFOR row of the supplier and code: the product chosen, 0 for none.
qint64 VincularPeloDialogo(QWidget *dono, db::Connection &empresa, qint64 fornecedor, const ItemLido &item)
{
    db::Dataset reffor(QStringLiteral("qryReffor"));
    reffor.setConnection(&empresa);
    reffor.setLockType(db::LockType::BatchOptimistic);
    // The condition is false on purpose: the dataset opens with its columns and no rows, so the
    // row appended below is the only one the dialog sees.
    reffor.setSql(QStringLiteral("select FORNECEDOR, NUMREF, SITUACAO, OBS, VALOR, OPERACAO, CODREF from REFFOR where 1 = 0"));
    // the note's description is shown in the dialog, never stored in the link
    db::Field &descricao = reffor.addField(QStringLiteral("DESCRICAO"), db::FieldType::String, 200);
    descricao.setKind(db::FieldKind::Calculated);
    const QString xProd = item.Descricao.left(200);
    // The text is captured by value, so the handler does not depend on `item` when the dataset
    // recalculates while the dialog is open.
    reffor.onCalcFields.set([xProd](db::Dataset &d) { d.fieldByName(QStringLiteral("DESCRICAO")).setValue(xProd); });
    reffor.open();
    db::DataSource fonte(&reffor);
    reffor.append();
    reffor.fieldByName(QStringLiteral("FORNECEDOR")).setValue(fornecedor);
    reffor.fieldByName(QStringLiteral("CODREF")).setValue(item.Codigo.left(30));
    reffor.fieldByName(QStringLiteral("DESCRICAO")).setValue(xProd);
    TVinculoProdutoFornecedor dialogo(dono, &fonte);
    ui::runModal(&dialogo);
    // The choice is read from the row and not from the dialog's return value, so a dialog closed
    // with no product gives 0.
    const qint64 numref = reffor.fieldByName(QStringLiteral("NUMREF")).value().toLongLong();
    if (numref < 1) {
        // The dialog may have posted the row or left it in edit; cancelling is for the second
        // case. Either way `applyUpdates` is not called, so nothing reaches the table.
        if (reffor.state() != db::DatasetState::Browse)
            reffor.cancel();
        return 0;
    }
    // the link stays whatever happens to the document
    if (reffor.state() != db::DatasetState::Browse)
        reffor.post();
    // In batch mode `post` keeps the row in memory and this call is what writes it. It runs while
    // LerXML is still reading, before ImportarNFe opens its transaction.
    reffor.applyUpdates();
    return numref;
}

} // namespace

// Returns the document's number and the stored XML's, or a message when the user gives up. A
// refusal is raised as EErro instead, and the transaction is then left uncommitted.
ResultadoDaImportacao ImportarNFe(QWidget *dono, const PedidoDaImportacao &pedido)
{
    ResultadoDaImportacao resultado;
    if (pedido.Local.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar o local."));
    db::Connection &empresa = ModuloDados->Empresa;
    DadosDaImportacao dados;
    {
        TAmpulheta ampulheta;
        // Runs before the transaction below, so the questions and the link dialog do not keep it
        // open, and what they register is committed apart from the document.
        dados = LerXML(
            empresa, pedido,
            [] { return Perguntar(QString::fromUtf8("O fornecedor não está cadastrado. Deseja cadastrar?"), pbSimNao | pbSegundoBotaoPadrao) == rpSim; },
            [dono, &empresa](qint64 fornecedor, const ItemLido &item) { return VincularPeloDialogo(dono, empresa, fornecedor, item); });
    }
    const NotaLida &n = dados.Nota;
    const QString chave = n.Chave.isEmpty() ? pedido.Chave.trimmed() : n.Chave;

    TEdicaoDocFinanceiro editor(ui::mainWindow(), pedido.Tipo.Tipo, 1, QStringLiteral("DOCPAG"));
    if (editor.NaoInicializado())
        throw EErro(QStringLiteral("Erro ao abrir tela para pagamento de contas"));
    // Set before the new record is opened: the transaction belongs to this method, which commits
    // or rolls back after the editor closes.
    editor.EmTransacaoExterna = true;
    editor.setWindowTitle(QString::fromUtf8("Importação de nota fiscal eletrônica") + QString::fromUtf8(pedido.Tipo.Sufixo));
    db::TransactionGuard transacao(empresa);
    editor.AbrirNovoregistro();
    db::Dataset &m = editor.TabelaEdicao;
    // Calls into the editor may leave the master record out of edit state, so this test is
    // repeated before each later group of fields is filled.
    if (!m.isEditing())
        m.edit();
    // The note's date has no time; the start of the day makes it the date and time the fields
    // take.
    const QDateTime emissao = n.Emissao.startOfDay();
    por(m, "DATAEMI", emissao);
    por(m, "DATACOMP", emissao);
    por(m, "DATENT", ModuloDados->ObterDataHoraServidor());
    por(m, "LOCAL", pedido.Local.trimmed());
    por(m, "FORNECEDOR", dados.Fornecedor);
    por(m, "ChaveNFE", chave);
    por(m, "CODDOC", dados.CodDoc);
    // Stored as a number, so leading zeros go: `000123` becomes 123. The series stays text.
    por(m, "NUMDOC", n.Numero.toLongLong());
    por(m, "SERDOC", n.Serie);

    // the stored XML belongs to the save's transaction: a document not saved keeps none
    db::Dataset xml(QStringLiteral("insDocXML"));
    xml.setConnection(&empresa);
    xml.setLockType(db::LockType::BatchOptimistic);
    xml.setSql(QStringLiteral("select * from DocXML where 1 = 0"));
    xml.open();
    xml.append();
    // These fields use `fieldByName` rather than `por`, because a stored XML without its key,
    // name, date or content would be of no use.
    xml.fieldByName(QStringLiteral("ChaveNFe")).setValue(chave);
    xml.fieldByName(QStringLiteral("Arquivo")).setValue(chave + QStringLiteral("-procNFe.xml"));
    xml.fieldByName(QStringLiteral("Data")).setValue(ModuloDados->ObterDataHoraServidor());
    // the file's own bytes, whatever its encoding
    xml.fieldByName(QStringLiteral("Imagem")).setValue(pedido.Xml);
    por(xml, "Título", (dados.CodDoc + u' ' + n.Numero + u'-' + n.Serie).left(100));
    por(xml, "Descrição", m.fieldByName(QStringLiteral("HISTORICO")).value());
    xml.post();
    xml.applyUpdates();
    // Read after `applyUpdates`, once the row has been written. An id of 0 is not put in the
    // document, which then has no link to the XML.
    resultado.IdDocXML = xml.fieldByName(QStringLiteral("ID_DocXML")).asInteger();
    if (resultado.IdDocXML > 0)
        por(m, "ID_DocXML", resultado.IdDocXML);

    if (pedido.Tipo.CopiaItens && !dados.Itens.empty()) {
        // Raising here leaves `transacao` uncommitted, so the XML row written just above does not
        // stay behind without a document.
        db::Dataset *itens = editor.ItensDoDocumento();
        if (!itens)
            throw EErro(QStringLiteral("Erro ao abrir tela para pagamento de contas"));
        if (!itens->isActive())
            itens->open();
        // the order's check stays off while the note's items go in, and comes back after them
        struct SemValidarPedido {
            // Holds the handler by reference and its former content by value. The destructor puts
            // it back even when an item raises, so the editor does not reach the user with its
            // check missing.
            sf::ManipuladorDeCampo &manipulador;
            sf::ManipuladorDeCampo guardado;
            explicit SemValidarPedido(sf::ManipuladorDeCampo &m) : manipulador(m), guardado(std::exchange(m, {})) {}
            ~SemValidarPedido() { manipulador = std::move(guardado); }
        } semValidarPedido(editor.Manipuladores.qryDocpagitPEDIDOValidate);
        // The guard above lives to the end of this block, so the check is also off during the
        // `dbgDocfinitExit` call that follows the last item.
        for (const ItemDaImportacao &i : dados.Itens)
            editor.AlterarItemDoDocumento(true, [&i](db::Dataset &d) {
                por(d, "NUMREF", i.Numref);
                por(d, "Aplicação", i.Aplicacao);
                // An empty code would erase what the item already has, so the field is then left
                // alone.
                if (!i.CodIcms.isEmpty())
                    por(d, "CODICMS", i.CodIcms);
                por(d, "QTDE", i.Quantidade.ParaDouble());
                // Both prices take the unit value before discount; the discount goes separately in
                // `DescontoItem`, also for one unit.
                por(d, "ValorBrutoSV", i.Valor.ParaDouble());
                por(d, "VALOR", i.Valor.ParaDouble());
                por(d, "DescontoItem", i.Desconto.ParaDouble());
                // the installation that takes IPI as credit only on industrialisation
                if (PersonalizacaoCliente(37) && i.Aplicacao != u"I")
                    por(d, "CST_IPI", QStringLiteral("03"));
                por(d, "IPI", i.IPI.ParaDouble());
                por(d, "ICMSSTINC", i.ICMSST.ParaDouble());
            });
        editor.dbgDocfinitExit();
    }
    if (!m.isEditing())
        m.edit();
    // Kind 0 copies no items, so nothing in the document would add up to its total: the note's own
    // total is written instead, and its discount further down.
    if (pedido.Tipo.Tipo == 0)
        por(m, "VALORLCTO", dinheiro(n.Totais.vNF));
    por(m, "Frete", dinheiro(n.Totais.vFrete));
    por(m, "Seguro", dinheiro(n.Totais.vSeg));
    por(m, "DESPESAS", dinheiro(n.Totais.vOutro));
    if (pedido.Tipo.Tipo == 0)
        por(m, "DESCINC", dinheiro(n.Totais.vDesc));
    if (pedido.Tipo.TrocaParcelas) {
        if (db::Dataset *vc = editor.Conjunto(QStringLiteral("qryDocpagvc")); vc && vc->isActive()) {
            // Rows already in the instalment dataset are removed first, so the note's instalments
            // replace them and are not added to them. With no instalments in the note it stays
            // empty.
            while (!vc->isEmpty()) {
                vc->first();
                vc->remove();
            }
            if (dados.TemParcelas)
                for (const ParcelaDaImportacao &p : dados.Parcelas) {
                    vc->append();
                    por(*vc, "DATAVENC", p.Vencimento.startOfDay());
                    por(*vc, "VALOR", p.Valor.ParaDouble());
                    por(*vc, "NUMDOC", p.Numero.isEmpty() ? QVariant() : QVariant(p.Numero));
                    por(*vc, "SITPGTO", QStringLiteral("P"));
                    vc->post();
                }
        }
        if (!m.isEditing())
            m.edit();
        // When every instalment was zero, `TemParcelas` is still true: `Valor` takes the default
        // amount and `DataVenc` null, not the whole total.
        if (dados.TemParcelas) {
            por(m, "Valor", dinheiro(dados.PrimeiraParcela));
            por(m, "DataVenc", dados.PrimeiroVencimento.isValid() ? QVariant(dados.PrimeiroVencimento.startOfDay()) : QVariant());
        } else {
            // Without instalments the note is one payment: the document's whole value, due on the
            // issue date.
            por(m, "Valor", m.fieldByName(QStringLiteral("VALORLCTO")).value());
            por(m, "DataVenc", m.fieldByName(QStringLiteral("DATAEMI")).value());
        }
    }
    if (!m.isEditing())
        m.edit();
    // The note's total of ICMS ST goes into the document after the items, each of which has its
    // own share per unit in the field of the same name.
    por(m, "ICMSSTINC", dinheiro(n.Totais.vST));

    // The transaction stays open while the user works in the editor, and its fate is decided only
    // after this returns.
    ui::runModal(&editor);
    // Whether the user saved is judged by the record left in the editor, not by the dialog's
    // result: a closed or empty table, or a number below 1, means nothing was saved.
    const qint64 numint = editor.TabelaEdicao.isActive() && !editor.TabelaEdicao.isEmpty()
                              ? editor.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).value().toLongLong()
                              : 0;
    if (numint < 1) {
        // Takes the XML row away together with the document, so the id read earlier no longer
        // exists and is cleared before returning.
        transacao.rollback();
        resultado.IdDocXML = 0;
        resultado.Mensagens << QString::fromUtf8("Nota não importada.");
        return resultado;
    }
    // another workstation may have imported the same note meanwhile
    if (const QString recusa = RecusaDaNFeJaImportada(empresa, chave, numint); !recusa.isEmpty()) {
        // Rolled back before raising, so this copy of the document is already gone when the
        // message reaches the user.
        transacao.rollback();
        throw EErro(recusa);
    }
    transacao.commit();
    resultado.Numint = numint;
    resultado.Mensagens << QStringLiteral("Nota importada no documento %1.").arg(numint);
    return resultado;
}

} // namespace dfe
