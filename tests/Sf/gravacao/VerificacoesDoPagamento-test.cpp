/*
 * Runs the checks that precede the saving of a financial document against a connected database,
 * and compares the texts with which they refuse it. A test sets company parameters and client
 * switches, opens an editor on DOCPAG or DOCREC, fills its fields and then calls Verificar, which
 * returns the first refusal or an empty string. Two tests go through Gravar instead and count the
 * rows, to see whether the record reached the table. Parameters and supplier rows are set up
 * before the check that depends on them. The last test needs neither fixture nor database and
 * covers the check digit of the NF-e key.
 */
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Sf/gravacao/ValidacaoDoDocumento.h"
#include "database/procedures/ChaveNFe.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <memory>

using namespace sf;

namespace verificacoesdopagamento_teste {

// Personalizations are switched off both before and after a test, so one that fails halfway leaves
// no switch on for the next.
class VerificacoesDoPagamento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
    }
    void TearDown() override
    {
        // Done while the module is still connected, in the reverse order of SetUp.
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }

    // A failed ASSERT leaves only this helper: the test goes on, already marked as failed, with
    // the parameter unset.
    void Parametro(const char *coluna, const char *valor)
    {
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor)) << "no parameter " << coluna;
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. With the
    // default modo the dataset starts in Insert, ready for Campo; the image lock test passes 2 to
    // load a stored row.
    static std::unique_ptr<TEdicaoDocFinanceiro> Editor(int tipo, const char *tabela, int modo = 1)
    {
        auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, modo, QString::fromLatin1(tabela));
        EXPECT_FALSE(e->NaoInicializado());
        return e;
    }

    // Goes through the field, so its handlers run and may throw while the editor is interactive.
    // An empty QVariant leaves the field null.
    static void Campo(TEdicaoDocFinanceiro &e, const char *coluna, const QVariant &valor)
    {
        e.TabelaEdicao.fieldByName(QString::fromUtf8(coluna)).setValue(valor);
    }
    // These documents have no local, so no states to check a typed CFOP against: the CFOP goes
    // in as a program fills it, past the screen's handlers.
    static void CFOP(TEdicaoDocFinanceiro &e, const QString &cfop)
    {
        // The earlier value is put back, not a fixed true, so a caller that had already turned
        // Interativo off keeps it off.
        const bool interativo = e.Interativo;
        e.Interativo = false;
        Campo(e, "CODFIS", cfop);
        e.Interativo = interativo;
    }

    // The steps of this block, in their order: the refusal's text, "abort" for a No, or empty.
    static QString Verificar(TEdicaoDocFinanceiro &e)
    {
        // The checks throw to refuse, so the first one that fails ends the loop and later ones do
        // not run. An empty result therefore means that every step up to 15 passed. Nothing is
        // saved here, but a check may still change the document, as the image lock does. An
        // exception of another type escapes and fails the test.
        try {
            for (const VerificacaoAntesDeGravar &v : VerificacoesAntesDeGravar())
                if (v.Passo <= 15)
                    v.Verificar(e);
        } catch (const EAbort &) {
            return QStringLiteral("abort");
        } catch (const EErro &erro) {
            return erro.Mensagem();
        }
        return {};
    }

    // Takes the real save path, where a refusal comes back in the message and not as an exception.
    // The new key is received but not used.
    static QString Gravar(TEdicaoDocFinanceiro &e)
    {
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        return mensagem;
    }

    // The table name is spliced into the text because SQL cannot bind an identifier. A count
    // returns one row even for an empty table, so the field is read without testing for the end.
    int Contar(const char *tabela)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela)));
        d.open();
        return d.field(0).asInteger();
    }

    // A supplier takes two rows with the same number in two databases: CADASTRO holds the name and
    // the CNPJ or CPF, FORNEC the exemptions. Number 7 becomes 'Fornecedor 7' with the short name
    // 'F7'. The defaults exempt it from nothing.
    void Fornecedor(int numero, const char *cnpj, const char *semDocumento = "N", const char *semOS = "N")
    {
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (%1, 'Fornecedor %1', '%2')")
                                       .arg(numero)
                                       .arg(QString::fromLatin1(cnpj)));
        ModuloDados->Empresa.execute(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR, FornecedoresSemDocumento, "
                                                    "NaoPrecisaOSNasContratacoes) values (%1, 'F%1', '%2', '%3')")
                                         .arg(numero)
                                         .arg(QString::fromLatin1(semDocumento), QString::fromLatin1(semOS)));
    }
};

// The unused-number record is written as typed, with no check at all.
TEST_F(VerificacoesDoPagamento, NotaInutilizadaGravaSemVerificar)
{
    // The zero value is deliberate: type 0 is refused for it in the next test, while here the row
    // is written. The count of 1 relies on DOCREC starting empty.
    auto e = Editor(48, "DOCREC");
    Campo(*e, "VALORLCTO", 0);
    EXPECT_EQ(Gravar(*e), QString());
    EXPECT_EQ(Contar("DOCREC"), 1);
}

// A value of zero is refused before anything else the document lacks.
TEST_F(VerificacoesDoPagamento, ValorZeroRecusadoPrimeiro)
{
    auto e = Editor(0, "DOCPAG");
    Campo(*e, "VALORLCTO", 0);
    EXPECT_EQ(Gravar(*e), QStringLiteral("Valor do documento deve ser maior que zero"));
    EXPECT_EQ(Contar("DOCPAG"), 0);
    // A refused save leaves the record in Insert with its data, so the user can correct it and try
    // again; the next lines reuse the same editor in that way.
    EXPECT_EQ(e->TabelaEdicao.state(), db::DatasetState::Insert);
    Campo(*e, "VALORLCTO", -5);
    EXPECT_EQ(Verificar(*e), QStringLiteral("Valor do documento deve ser maior que zero"));
    // Forecasts may be typed without a value.
    auto previsao = Editor(35, "DOCPAG");
    Campo(*previsao, "VALORLCTO", 0);
    EXPECT_EQ(Verificar(*previsao), QString());
}

// The document's value against the ICMS guide: equal passes; a cent above is refused, with the
// payable's and the receivable's own texts.
TEST_F(VerificacoesDoPagamento, TotalDaGuiaFiscal)
{
    Parametro("DadosFiscaisEmCompra", "Só ICMS");
    Parametro("DadosFiscaisEmCompraVenda", "Só ICMS");
    for (const char *tabela : {"DOCPAG", "DOCREC"}) {
        SCOPED_TRACE(tabela);
        auto e = Editor(0, tabela);
        // Without a visible guide the empty results below would prove nothing, so the test stops
        // here.
        ASSERT_TRUE(e->GuiaFiscalVisivel());
        CFOP(*e, QStringLiteral("1102"));
        // The guide adds up to 800 + 150 + 50 = 1000. A document of 1000 passes, and so does one
        // of 999: for both tables the sum is a ceiling, even though the receivable's text speaks
        // of values that do not match. At 1000.01 the check must refuse, so its tolerance has to
        // stay below one cent.
        Campo(*e, "BASECALC", 800.0);
        Campo(*e, "LF_ISENCAO", 150.0);
        Campo(*e, "LF_OUTRAS", 50.0);
        Campo(*e, "VALORLCTO", 1000.0);
        EXPECT_EQ(Verificar(*e), QString());
        Campo(*e, "VALORLCTO", 999.0);
        EXPECT_EQ(Verificar(*e), QString());
        Campo(*e, "VALORLCTO", 1000.01);
        const QString esperado = QString::fromLatin1(tabela) == u"DOCPAG"
                                     ? QStringLiteral("Valor total do documento que é de 1.000,01 não pode ser maior que o somatório da "
                                                      "base de cálculo com o valor das operações do ICMS na guia fiscal que é de 1.000,00")
                                     : QStringLiteral("Valor total do documento que é de 1.000,01 não confere com o somatório da base de "
                                                      "cálculo com o valor das operações do ICMS na guia fiscal que é de 1.000,00");
        EXPECT_EQ(Verificar(*e), esperado);
    }
}

// A goods entry without CFOP skips the CFOP and the guide; a sale must have one.
TEST_F(VerificacoesDoPagamento, CFOPDaGuiaFiscal)
{
    Parametro("DadosFiscaisEmCompra", "Só ICMS");
    Parametro("DadosFiscaisEmCompraVenda", "Só ICMS");
    auto entrada = Editor(7, "DOCPAG");
    ASSERT_TRUE(entrada->GuiaFiscalVisivel());
    // The guide is empty, so 500 would exceed its total of zero if the comparison were made; the
    // pass shows that it is skipped along with the CFOP.
    Campo(*entrada, "VALORLCTO", 500.0);
    EXPECT_EQ(Verificar(*entrada), QString());
    auto venda = Editor(14, "DOCREC");
    ASSERT_TRUE(venda->GuiaFiscalVisivel());
    Campo(*venda, "VALORLCTO", 500.0);
    EXPECT_EQ(Verificar(*venda), QStringLiteral("Código fiscal deve ser definido"));
    // Same type, same value and still no CFOP: the switch alone turns the refusal into a pass.
    DefinirPersonalizacaoCliente(11, true);
    auto semFiscal = Editor(14, "DOCREC");
    Campo(*semFiscal, "VALORLCTO", 500.0);
    EXPECT_EQ(Verificar(*semFiscal), QString());
}

// The key is matched with the number, the series and the supplier of the document, then tried with
// a bad form, and last with a supplier identified by a CPF.
TEST_F(VerificacoesDoPagamento, ChaveDaNFe)
{
    Parametro("DadosFiscaisEmCompra", "Só ICMS");
    Fornecedor(7, "11222333000181");
    // State 31, March 2026, the supplier's CNPJ, model 55, series 001, number 000012345.
    const QString base = QStringLiteral("312603") + QStringLiteral("11222333000181") + QStringLiteral("55001000012345") + QStringLiteral("1")
                         + QStringLiteral("12345678");
    // 6 + 14 + 14 + 1 + 8 digits. The digit function returns an empty string for a wrong length,
    // which would leave the key without its last digit and make the cases below fail for the wrong
    // reason.
    ASSERT_EQ(base.size(), 43);
    const QString chave = base + database::DigitoDaChaveNFe(base);
    // The comparison ignores leading zeros: "12345" matches 000012345 and "1" matches 001. The
    // texts differ in form, though: the number is shown without zeros, the series padded to three
    // digits, so a typed "2" appears as 002.
    struct Caso {
        const char *numdoc, *serdoc;
        int fornecedor;
        QString esperado;
    } casos[] = {
        {"12345", "1", 7, {}},
        {"12346", "1", 7, QStringLiteral("O número da nota fiscal informado na chave de NFe: 12345, não é o mesmo informado no lançamento: 12346.")},
        {"12345", "2", 7, QStringLiteral("A série informada na chave de NFe: 001, não é a mesma informada no lançamento: 002.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numdoc);
        auto e = Editor(0, "DOCPAG");
        // The CFOP and a base equal to the value satisfy the fiscal guide, so the key is the only
        // thing left to refuse.
        CFOP(*e, QStringLiteral("1102"));
        Campo(*e, "VALORLCTO", 10.0);
        Campo(*e, "BASECALC", 10.0);
        Campo(*e, "FORNECEDOR", c.fornecedor);
        Campo(*e, "NUMDOC", QString::fromLatin1(c.numdoc));
        Campo(*e, "SERDOC", QString::fromLatin1(c.serdoc));
        Campo(*e, "ChaveNFE", chave);
        EXPECT_EQ(Verificar(*e), c.esperado);
    }
    Fornecedor(8, "99888777000166");
    auto outro = Editor(0, "DOCPAG");
    CFOP(*outro, QStringLiteral("1102"));
    Campo(*outro, "VALORLCTO", 10.0);
    Campo(*outro, "BASECALC", 10.0);
    Campo(*outro, "FORNECEDOR", 8);
    Campo(*outro, "ChaveNFE", chave);
    // Only the beginning is compared, since the text may go on after it. NUMDOC is empty here, yet
    // the issuer's refusal is the one that comes out.
    EXPECT_TRUE(Verificar(*outro).startsWith(QStringLiteral("A chave de NFe informada não pertence ao cadastro informado")));
    // The stand-alone series of the tax authority are not compared with the issuer.
    Campo(*outro, "SERDOC", QStringLiteral("890"));
    // Tests only that the issuer is not the reason. Another refusal may still come, as the typed
    // series 890 is not the 001 in the key.
    EXPECT_FALSE(Verificar(*outro).startsWith(QStringLiteral("A chave de NFe informada não pertence")));

    // A key of a wrong check digit or of another length stops the save.
    const QString digitoErrado = base + QString::number((chave.right(1).toInt() + 1) % 10);
    for (const QString &invalida : {digitoErrado, chave.left(43), chave + u'1'}) {
        SCOPED_TRACE(invalida.toStdString());
        auto e = Editor(0, "DOCPAG");
        CFOP(*e, QStringLiteral("1102"));
        Campo(*e, "VALORLCTO", 10.0);
        Campo(*e, "BASECALC", 10.0);
        Campo(*e, "FORNECEDOR", 7);
        Campo(*e, "NUMDOC", QStringLiteral("12345"));
        Campo(*e, "SERDOC", QStringLiteral("1"));
        Campo(*e, "ChaveNFE", invalida);
        EXPECT_EQ(Verificar(*e), QString::fromUtf8("A chave de NFe informada é inválida."));
    }

    // A supplier registered by a CPF issues keys with "000" before it.
    Fornecedor(9, "12345678901");
    // The issuer takes 14 positions in the key and a CPF has 11 digits, hence the three zeros in
    // front.
    const QString doAutonomo = QStringLiteral("312603") + QStringLiteral("00012345678901") + QStringLiteral("55001000012345") + QStringLiteral("1")
                               + QStringLiteral("12345678");
    auto pessoa = Editor(0, "DOCPAG");
    CFOP(*pessoa, QStringLiteral("1102"));
    Campo(*pessoa, "VALORLCTO", 10.0);
    Campo(*pessoa, "BASECALC", 10.0);
    Campo(*pessoa, "FORNECEDOR", 9);
    Campo(*pessoa, "NUMDOC", QStringLiteral("12345"));
    Campo(*pessoa, "SERDOC", QStringLiteral("1"));
    Campo(*pessoa, "ChaveNFE", doAutonomo + database::DigitoDaChaveNFe(doAutonomo));
    EXPECT_EQ(Verificar(*pessoa), QString());
    // The same key with supplier 7, whose CNPJ is not the one in it, shows that the zeros do not
    // turn the comparison off.
    Campo(*pessoa, "FORNECEDOR", 7);
    EXPECT_TRUE(Verificar(*pessoa).startsWith(QStringLiteral("A chave de NFe informada não pertence ao cadastro informado")));
}

// A null in the table leaves the field untouched. Two forms of payment each ask for a field of
// their own, the bar code or the qrCode, and cash asks for nothing more.
TEST_F(VerificacoesDoPagamento, FormaDePagamento)
{
    DefinirPersonalizacaoCliente(17, true);
    Parametro("ExigirFormaDePagamentoZRB", "S");
    struct Caso {
        const char *forma, *codbarras, *qrcode;
        QString esperado;
    } casos[] = {
        {nullptr, nullptr, nullptr, QStringLiteral("É obrigatório informar a forma de pagamento.")},
        {"Cobrança bancária", nullptr, nullptr,
         QStringLiteral("É obrigatório informar o código de barras quando a forma de pagamento é Cobrança bancária.")},
        {"Cobrança bancária", "23790000000000000000000000000000000000000000", nullptr, {}},
        {"PIX qrCode", nullptr, nullptr, QStringLiteral("É obrigatório informar o qrCode quando a forma de pagamento é PIX qrCode.")},
        {"PIX qrCode", nullptr, "00020126", {}},
        {"Dinheiro", nullptr, nullptr, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.forma ? c.forma : "none");
        auto e = Editor(0, "DOCPAG");
        Campo(*e, "VALORLCTO", 10.0);
        if (c.forma)
            Campo(*e, "FormaDePagamento", QString::fromUtf8(c.forma));
        if (c.codbarras)
            Campo(*e, "CODBARRAS", QString::fromLatin1(c.codbarras));
        if (c.qrcode)
            Campo(*e, "qrCodePIX", QString::fromLatin1(c.qrcode));
        EXPECT_EQ(Verificar(*e), c.esperado);
    }
    // Receivables never ask for it.
    auto receber = Editor(0, "DOCREC");
    Campo(*receber, "VALORLCTO", 10.0);
    EXPECT_EQ(Verificar(*receber), QString());
}

// Three things lift the demand for an image: an exempt supplier, automatic generation, or a file
// name. Supplier 5 and the flag are put back between the steps, so each pass has a single cause.
TEST_F(VerificacoesDoPagamento, ImagemDoDocumento)
{
    Parametro("ObrigaInformarVinculoComImagem", "S");
    Fornecedor(5, "11222333000181");
    Fornecedor(6, "99888777000166", "S");
    auto e = Editor(0, "DOCPAG");
    Campo(*e, "VALORLCTO", 10.0);
    Campo(*e, "FORNECEDOR", 5);
    EXPECT_EQ(Verificar(*e), QStringLiteral("É obrigatório informar o arquivo de imagem do documento."));
    Campo(*e, "FORNECEDOR", 6);
    EXPECT_EQ(Verificar(*e), QString());
    Campo(*e, "FORNECEDOR", 5);
    e->Estado.GeracaoAutomatica = true;
    EXPECT_EQ(Verificar(*e), QString());
    e->Estado.GeracaoAutomatica = false;
    Campo(*e, "NomeArquivoImagemDocumento", QStringLiteral("nota.pdf"));
    EXPECT_EQ(Verificar(*e), QString());
}

// Once authorised, the document's image stays the one it had.
TEST_F(VerificacoesDoPagamento, ImagemTravadaPeloAutorizador)
{
    DefinirPersonalizacaoCliente(17, true);
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (DATAEMI, VALORLCTO, VALOR, SITPGTO, Autorizador, NomeArquivoImagemDocumento) "
                                                "values ('2026-03-02', 10, 10, 'P', 'gerente', 'original.pdf')"));
    auto e = Editor(0, "DOCPAG", 2);
    // The row was inserted by SQL and is taken to have key 1, the first of the table. The text of
    // the key must be set before the search, and Browse then confirms that the row was found.
    e->DefinirTextoDaChave(QStringLiteral("1"));
    e->BuscarRegistroDaChave();
    ASSERT_EQ(e->TabelaEdicao.state(), db::DatasetState::Browse);
    e->TabelaEdicao.edit();
    Campo(*e, "NomeArquivoImagemDocumento", QStringLiteral("outra.pdf"));
    // The first run refuses and also puts the stored name back in the field. That is why the
    // second run passes with no correction in between.
    EXPECT_EQ(Verificar(*e), QStringLiteral("A imagem não pode ser alterada após definido o autorizador!"));
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NomeArquivoImagemDocumento")).asString(), QStringLiteral("original.pdf"));
    EXPECT_EQ(Verificar(*e), QString());
}

// With orders required, every item names its order, and every order is of the entry's place.
TEST_F(VerificacoesDoPagamento, PedidoDeCompraObrigatorio)
{
    Parametro("ExigirPedidoDeCompra", "S");
    ModuloDados->Empresa.execute(QStringLiteral("insert into PEDIDO (NUMPED, LOCAL) values (10, '1'), (11, '2')"));
    auto e = Editor(7, "DOCPAG");
    Campo(*e, "VALORLCTO", 10.0);
    Campo(*e, "LOCAL", QStringLiteral("1"));
    db::Dataset &itens = *e->ItensDoDocumento();
    // the lines as a program fills them, the typed order's own check detached
    itens.fieldByName(QStringLiteral("PEDIDO")).onValidate.clear();
    // Adds one item with the least it needs and posts it, so the checks find it in the dataset. An
    // empty QVariant makes an item without an order.
    auto item = [&](const QVariant &pedido) {
        itens.append();
        itens.fieldByName(QStringLiteral("NUMREF")).setValue(1);
        itens.fieldByName(QStringLiteral("QTDE")).setValue(1);
        itens.fieldByName(QStringLiteral("PEDIDO")).setValue(pedido);
        itens.post();
    };
    // The first item is valid on purpose: a check that looked only at the first line would miss
    // both refusals.
    item(10);
    item(QVariant());
    EXPECT_EQ(Verificar(*e), QStringLiteral("O parâmetro que obriga o lançamento de entradas apenas com pedidos de compra está ativo. "
                                            "Favor informar o pedido de compra para cada item."));
    itens.last();
    itens.edit();
    itens.fieldByName(QStringLiteral("PEDIDO")).setValue(11);
    itens.post();
    // The second item's order is of another place: caught too.
    EXPECT_EQ(Verificar(*e), QStringLiteral("O local da entrada não pode ser diferente do local do pedido 11, que é 2"));
    // Order 11 still belongs to place 2, so the operator's permission lifts the check of the place
    // as well as the demand for an order. The editor is already open, so the permission cannot be
    // fixed at its creation.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update OPERADOR set PodeLancarEntradaSemPedido='S' where NOME='admin'"));
    EXPECT_EQ(Verificar(*e), QString());
}

// The item never receives an OS. Changing to supplier 6, registered as not needing one, is enough
// to pass.
TEST_F(VerificacoesDoPagamento, OSNaContratacaoDeServico)
{
    Parametro("ObrigaOSEmContratacoes", "S");
    Fornecedor(5, "11222333000181");
    Fornecedor(6, "99888777000166", "N", "S");
    auto e = Editor(4, "DOCPAG");
    Campo(*e, "VALORLCTO", 10.0);
    Campo(*e, "FORNECEDOR", 5);
    db::Dataset &itens = *e->ItensDoDocumento();
    itens.append();
    itens.fieldByName(QStringLiteral("NUMREF")).setValue(1);
    itens.post();
    EXPECT_EQ(Verificar(*e), QStringLiteral("É obrigatório informar a OS para lançar contratações de serviço."));
    Campo(*e, "FORNECEDOR", 6);
    EXPECT_EQ(Verificar(*e), QString());
}

// With the parameter on, a document with no destination goods chosen is refused even though its
// value is valid.
TEST_F(VerificacoesDoPagamento, BensDestinoDoConsumoDireto)
{
    Parametro("PedirBemConsumidor", "S");
    auto e = Editor(8, "DOCPAG");
    Campo(*e, "VALORLCTO", 10.0);
    EXPECT_EQ(Verificar(*e), QStringLiteral("Bens destino não foram definidos"));
}

// The returns name the document they return, one of the same place and counterpart.
TEST_F(VerificacoesDoPagamento, DocumentoEstornado)
{
    // This sale is the document to be returned, referred to below as number 1. It has place 1 and
    // client 9, so changing the client to 8 makes the same reference invalid.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, LOCAL, CLIENTE, VALORLCTO) values ('Venda', '2026-03-02', '1', 9, 10)"));
    auto e = Editor(19, "DOCREC");
    Campo(*e, "LOCAL", QStringLiteral("1"));
    Campo(*e, "CLIENTE", 9);
    EXPECT_EQ(Verificar(*e), QStringLiteral("Documento estornado não foi informado"));
    Campo(*e, "DocSaidaEstornado", 1);
    EXPECT_EQ(Verificar(*e), QString());
    Campo(*e, "CLIENTE", 8);
    EXPECT_EQ(Verificar(*e), QStringLiteral("Documento a estornar não é válido para este local e cliente"));
    auto devolucao = Editor(20, "DOCREC");
    // typed, a number the list does not offer is refused at once
    EXPECT_THROW(Campo(*devolucao, "DocEntradaEstornado", 3), EErro);
    EXPECT_TRUE(devolucao->TabelaEdicao.fieldByName(QStringLiteral("DocEntradaEstornado")).isNull());
    // written by a program, the save refuses it
    devolucao->Interativo = false;
    // With Interativo off the same number is accepted by the field, so the check before saving is
    // the last barrier. The flag is turned on again before Verificar, as in a document a user
    // would save.
    Campo(*devolucao, "DocEntradaEstornado", 3);
    devolucao->Interativo = true;
    EXPECT_EQ(Verificar(*devolucao), QStringLiteral("Documento a estornar não é válido para este local e fornecedor"));
}

TEST(DigitoDaChaveNFe, Modulo11)
{
    // The example key of the NF-e layout's manual.
    EXPECT_EQ(database::DigitoDaChaveNFe(QStringLiteral("3508059999909091027055001000000001518005127")), QStringLiteral("3"));
    // Input of the wrong length, or with a letter among the digits, gives an empty string and not
    // an exception, so a caller must test for it.
    EXPECT_EQ(database::DigitoDaChaveNFe(QStringLiteral("123")), QString());
    EXPECT_EQ(database::DigitoDaChaveNFe(QStringLiteral("35260300000000000000550010000000011000000A0")), QString());
}

} // namespace verificacoesdopagamento_teste
