// Steps 1 to 15 of the checks before saving: payment form, purchase links and fiscal totals.
#include "Sf/gravacao/ValidacaoDoDocumento.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Sf/editor/CamposDoCabecalho.h"
#include "Sf/consultas/ComissoesPagas.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/itens/BuscarPedido.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/editor/ObjetosDoEditor.h"

#include <QObject>
#include <QPointer>

#include <cmath>

namespace sf {

namespace verificacoesdopagamento {

using namespace leitura;

// What the steps keep between a load and a save of the editor.
class EstadoDoPagamento : public QObject {
public:
    // EstadoDoPagamentoDe finds this object by its name, so the text here and the one searched for
    // there must stay the same; if they differ, each call would create a new state and lose the
    // image and the flag.
    explicit EstadoDoPagamento(QObject *dono) : QObject(dono) { setObjectName(QStringLiteral("EstadoDoPagamento")); }
    QString ImagemAoEditar;     // the document's image as the record entered edit mode
    // Whether the fiscal checks apply to the document being saved. Passo07 sets it afresh, Passo10
    // may still lower it, and Passo11 and Passo12 read it, so those steps depend on running in
    // number order.
    bool VerificarFiscal = true;
};

// Creates the state on first use as a child of the editor, so it is destroyed with the editor and
// the returned reference must not be kept longer than that. The class has no Q_OBJECT macro, so
// findChild can tell it from the other children by name only: the name has to stay unique among
// the editor's direct children.
EstadoDoPagamento &EstadoDoPagamentoDe(TEdicaoDocFinanceiro &e)
{
    auto *s = e.findChild<EstadoDoPagamento *>(QStringLiteral("EstadoDoPagamento"), Qt::FindDirectChildrenOnly);
    return s ? *s : *new EstadoDoPagamento(&e);
}

// A query without rows gives an empty string. Callers that compare the result with "S" therefore
// treat a missing record as one without the permission or exemption.
QString ValorDaLinha(const QString &sql, const QVariantList &valores, const char *coluna)
{
    const auto d = Consulta(sql, valores);
    return d->isEmpty() ? QString() : Texto(*d, QString::fromUtf8(coluna));
}

bool Pagar(const TEdicaoDocFinanceiro &e) { return !e.Receber(); }

// The kinds whose payment form and image the company may require.
bool KindDoPagamento(const TEdicaoDocFinanceiro &e)
{
    // Kinds 4, 5, 7 and 8 count on both sides, while 0 and 40 count only on the paying side: kind
    // 40 is true for a document to pay and false for one to receive.
    const int t = e.TipoDocumento();
    return t == 4 || t == 5 || t == 7 || t == 8 || (Pagar(e) && (t == 0 || t == 40));
}

db::Dataset *Itens(TEdicaoDocFinanceiro &e) { return e.ItensDoDocumento(); }

QString CnpjDoCadastro(const QVariant &numcad)
{
    return ValorDaLinha(QStringLiteral("select CGCCPF from CADASTRO where NUMCAD=:N"), {numcad}, "CGCCPF").trimmed();
}

} // namespace verificacoesdopagamento

using namespace verificacoesdopagamento;

// The access key of an NF-e against the document: its check digit, issuer, number and series.
void ValidarChaveNFe(TEdicaoDocFinanceiro &e, bool estrito)
{
    const db::Dataset &m = e.TabelaEdicao;
    const QString coluna = e.Receber() ? QStringLiteral("ChaveNFEEntrada") : QStringLiteral("ChaveNFE");
    const QString chave = Texto(m, coluna).trimmed();
    // A document without a key passes; the remaining comparisons need one.
    if (chave.isEmpty())
        return;
    // The lambda counts on Recusar not returning: in strict mode the first failure ends the check.
    // Otherwise the failure is only a warning and the comparisons go on, so one key can bring
    // several warnings.
    auto avisar = [estrito](const QString &texto) {
        if (estrito)
            Recusar(texto);
        MensagemAdvertencia(texto);
    };
    // The database function works out the digit from the first 43 characters, and the result must
    // equal the last one, at index 43.
    const QString digito = ValorDaLinha(QStringLiteral("select dbo.DacMod11NFe( :Chave ) as DV"), {chave.left(43)}, "DV");
    // A key that is not 44 digits or fails its check digit is no key: the save refuses it.
    if (!ChaveNFeValida(chave) || digito != chave.mid(43, 1))
        avisar(QStringLiteral("A chave de NFe informada é inválida."));
    // Series 890 to 899 skip the comparison with the issuer. Comparing as text is sound because
    // the length is fixed at 3 first: "895" qualifies, while "89" and "0895" do not.
    const QString serie = Texto(m, QStringLiteral("SERDOC")).trimmed();
    const bool avulsa = serie.size() == 3 && serie >= u"890" && serie <= u"899";
    if (!avulsa) {
        // Characters 6 to 19 of the key identify the issuer. This starting value is replaced by
        // the number from the register in the branches below, and compara stays false when neither
        // applies, so no mismatch is reported then.
        QString emitente = chave.mid(6, 14);
        bool compara = false;
        // On the receiving side only kind 19 is compared, against the customer; on the paying side
        // the supplier is used whatever the kind.
        if (e.Receber() && e.TipoDocumento() == 19 && Numero(m, QStringLiteral("CLIENTE")) > 0) {
            emitente = CnpjDoCadastro(m.fieldByName(QStringLiteral("CLIENTE")).value());
            compara = true;
        } else if (!e.Receber() && Numero(m, QStringLiteral("FORNECEDOR")) > 0) {
            const QVariant fornecedor = m.fieldByName(QStringLiteral("FORNECEDOR")).value();
            emitente = CnpjDoCadastro(fornecedor);
            if (emitente.isEmpty()) {
                // The lookup in FORNEC only chooses the wording. With no number to compare, the
                // whole check ends here with a warning, even in strict mode, and the document
                // number and series are not compared.
                const bool ehFornecedor =
                    !Consulta(QStringLiteral("select FORNECEDOR from FORNEC where FORNECEDOR=:F"), {fornecedor})->isEmpty();
                MensagemAdvertencia(ehFornecedor ? QStringLiteral("O cadastro do fornecedor está sem o CNPJ informado.")
                                                 : QStringLiteral("O cadastro de pessoa informado não está classificado como fornecedor."));
                return;
            }
            compara = true;
        }
        // An 11-digit number is padded to the 14 places it takes in the key: "12345678901" becomes
        // "00012345678901".
        if (emitente.size() == 11)
            emitente = QStringLiteral("000") + emitente;
        if (compara && emitente != chave.mid(6, 14))
            avisar(QStringLiteral("A chave de NFe informada não pertence ao cadastro informado no lançamento. Caso seja nota fiscal "
                                  "avulsa favor digitar a série antes de informar a chave."));
    }
    // The number takes nine digits from index 25, and toInt drops the leading zeros: "000001234"
    // gives 1234, equal to a NUMDOC of "1234" or "01234". A NUMDOC that is blank or not a number
    // gives 0 and is not compared.
    const int numero = chave.mid(25, 9).toInt();
    const int numdoc = Texto(m, QStringLiteral("NUMDOC")).trimmed().toInt();
    if (numdoc > 0 && numdoc != numero)
        avisar(QStringLiteral("O número da nota fiscal informado na chave de NFe: %1, não é o mesmo informado no lançamento: %2.")
                   .arg(numero)
                   .arg(Texto(m, QStringLiteral("NUMDOC"))));
    if (!serie.isEmpty()) {
        // The key holds the series in three digits, so "1" is compared as "001". qMax keeps the
        // padding from going negative when the typed series is longer than three.
        const QString completa = QString(qMax(0, 3 - int(serie.size())), u'0') + serie;
        const QString daChave = chave.mid(22, 3);
        if (daChave != completa)
            avisar(QStringLiteral("A série informada na chave de NFe: %1, não é a mesma informada no lançamento: %2.").arg(daChave, completa));
    }
}

// The returned document must be one of the side's documents for the same place and counterpart.
void ValidarDocumentoSaida(const QVariant &numint, const QString &local, const QVariant &cliente)
{
    // A transfer has no customer: the place alone tells.
    const bool valido = cliente.isNull()
                            ? !Consulta(QStringLiteral("select NUMINT from DOCREC where NUMINT=:N and LOCAL=:L"), {numint, local})->isEmpty()
                            : !Consulta(QStringLiteral("select NUMINT from DOCREC where NUMINT=:N and LOCAL=:L and CLIENTE=:C"),
                                     {numint, local, cliente})
                                   ->isEmpty();
    if (!valido)
        Recusar(QStringLiteral("Documento a estornar não é válido para este local") + (cliente.isNull() ? QString() : QStringLiteral(" e cliente")));
}

// Unlike the check on DOCREC, this one has no form without a counterpart: a null supplier matches
// no row in the SQL comparison, so the document is refused.
void ValidarDocumentoEntrada(const QVariant &numint, const QString &local, const QVariant &fornecedor)
{
    const bool valido = !Consulta(QStringLiteral("select NUMINT from DOCPAG where NUMINT=:N and LOCAL=:L and FORNECEDOR=:F"),
                               {numint, local, fornecedor})
                             ->isEmpty();
    if (!valido)
        Recusar(QStringLiteral("Documento a estornar não é válido para este local e fornecedor"));
}

// Has to run before the record enters edit mode, because the image that Passo06 compares with is
// captured by the handler chained here. It reads the field before editing starts, so it holds the
// value from before the operator's changes. The QPointer turns the handler into a no-op if the
// dataset fires it after the editor is gone.
void PrepararVerificacoesDoPagamento(TEdicaoDocFinanceiro &e)
{
    EstadoDoPagamentoDe(e);
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    e.TabelaEdicao.beforeEdit.chain([editor](db::Dataset &d) {
        if (editor)
            EstadoDoPagamentoDe(*editor).ImagemAoEditar = Texto(d, QStringLiteral("NomeArquivoImagemDocumento"));
    });
}

void Passo01(TEdicaoDocFinanceiro &) {}

// A goods entry recomputes what hangs on its items before it is checked; the document ICMS the
// operator may have typed stays as it is.
void Passo02(TEdicaoDocFinanceiro &e)
{
    if (e.TipoDocumento() != 7)
        return;
    // The flag must be up before the exit handler is called. The object needs a name: an unnamed
    // temporary would be destroyed at the end of its own statement, before that call.
    TValorTemporario validando(e.ValidandoGravacao, true);
    e.dbgDocfinitExit(nullptr);
}

void Passo03(TEdicaoDocFinanceiro &e)
{
    if (!e.FaturamentoTerceirizado || e.TipoDocumento() != 4 || !ComissoesAlteradas(e))
        return;
    // Checking comes before writing, so a refusal raised by the check leaves the commissions
    // unwritten.
    VerificarComissoesPagas(e);
    GravarComissoesPagas(e);
}

void Passo04(TEdicaoDocFinanceiro &e)
{
    if (!PersonalizacaoCliente17() || !KindDoPagamento(e))
        return;
    const db::Dataset &m = e.TabelaEdicao;
    // The parameter governs only a missing payment form. The two checks below depend on the form
    // chosen and apply even when the parameter is off.
    if (Parametro("ExigirFormaDePagamentoZRB") == u"S" && Nulo(m, QStringLiteral("FormaDePagamento")))
        Recusar(QStringLiteral("É obrigatório informar a forma de pagamento."));
    // Upper case makes the comparison independent of how the form was typed: "Cobrança bancária"
    // matches "COBRANÇA BANCÁRIA".
    const QString forma = Texto(m, QStringLiteral("FormaDePagamento")).toUpper();
    if (forma == QStringLiteral("COBRANÇA BANCÁRIA") && Texto(m, QStringLiteral("CODBARRAS")).isEmpty())
        Recusar(QStringLiteral("É obrigatório informar o código de barras quando a forma de pagamento é Cobrança bancária."));
    if (forma == QStringLiteral("PIX QRCODE") && Texto(m, QStringLiteral("qrCodePIX")).isEmpty())
        Recusar(QStringLiteral("É obrigatório informar o qrCode quando a forma de pagamento é PIX qrCode."));
}

void Passo05(TEdicaoDocFinanceiro &e)
{
    if (!KindDoPagamento(e) || Parametro("ObrigaInformarVinculoComImagem") != u"S")
        return;
    const db::Dataset &m = e.TabelaEdicao;
    // The image is demanded only while inserting; an existing record being edited without one
    // passes.
    if (!Nulo(m, QStringLiteral("NomeArquivoImagemDocumento")) || m.state() != db::DatasetState::Insert)
        return;
    const QString semDocumento = ValorDaLinha(QStringLiteral("select FornecedoresSemDocumento from FORNEC where FORNECEDOR=:F"),
                                              {m.fieldByName(QStringLiteral("FORNECEDOR")).value()}, "FornecedoresSemDocumento");
    // Two exemptions: a supplier marked "S" and a document generated automatically.
    if (semDocumento != u"S" && !e.Estado.GeracaoAutomatica)
        Recusar(QStringLiteral("É obrigatório informar o arquivo de imagem do documento."));
}

void Passo06(TEdicaoDocFinanceiro &e)
{
    if (!PersonalizacaoCliente17() || !KindDoPagamento(e))
        return;
    db::Dataset &m = e.TabelaEdicao;
    // Only a record in edit mode has a captured image to compare with, and the image is locked
    // only once Autorizador is filled.
    if (Nulo(m, QStringLiteral("Autorizador")) || m.state() != db::DatasetState::Edit)
        return;
    const QString antes = EstadoDoPagamentoDe(e).ImagemAoEditar;
    if (Texto(m, QStringLiteral("NomeArquivoImagemDocumento")) != antes) {
        // The old image goes back before the refusal, because nothing after Recusar would run. If
        // "a.pdf" was replaced by "b.pdf", the field holds "a.pdf" again when the operator sees
        // the message. An empty old value is restored as null rather than as blank text.
        m.fieldByName(QStringLiteral("NomeArquivoImagemDocumento")).setValue(antes.isEmpty() ? QVariant() : QVariant(antes));
        Recusar(QStringLiteral("A imagem não pode ser alterada após definido o autorizador!"));
    }
}

void Passo07(TEdicaoDocFinanceiro &e)
{
    EstadoDoPagamento &s = EstadoDoPagamentoDe(e);
    // The state object outlives a single save, so the flag is reset first; otherwise a document
    // that once switched it off would keep it off in later saves.
    s.VerificarFiscal = true;
    const int t = e.TipoDocumento();
    // For these kinds the fiscal code is optional: kind 34 with a blank CODFIS skips the fiscal
    // checks, and with a code it goes through them.
    if ((t == 0 || t == 34 || t == 40 || t == 41 || t == 44) && Texto(e.TabelaEdicao, QStringLiteral("CODFIS")).trimmed().isEmpty())
        s.VerificarFiscal = false;
    if (PersonalizacaoCliente11())
        s.VerificarFiscal = false;
}

void Passo08(TEdicaoDocFinanceiro &e)
{
    const int t = e.TipoDocumento();
    if ((t != 7 && t != 8) || Parametro("ExigirPedidoDeCompra") != u"S")
        return;
    const QString semPedido = ValorDaLinha(QStringLiteral("select PodeLancarEntradaSemPedido from OPERADOR where NOME=:N"),
                                           {ModuloDados->ObterNomeOperador()}, "PodeLancarEntradaSemPedido");
    if (semPedido == u"S")
        return;
    db::Dataset *itens = Itens(e);
    if (!itens)
        return;
    const QString local = Texto(e.TabelaEdicao, QStringLiteral("LOCAL"));
    // The first pass makes sure that each item has an order number before the second one looks up
    // the orders' places.
    ParaCadaLinha(*itens, [](db::Dataset &d) {
        if (Numero(d, QStringLiteral("PEDIDO")) < 1)
            Recusar(QStringLiteral("O parâmetro que obriga o lançamento de entradas apenas com pedidos de compra está ativo. Favor "
                                   "informar o pedido de compra para cada item."));
    });
    // Every item's order is of the entry's place, not only the first one's.
    ParaCadaLinha(*itens, [&](db::Dataset &d) {
        const QVariant pedido = d.fieldByName(QStringLiteral("PEDIDO")).value();
        const auto dados = Consulta(QStringLiteral("select NUMPED, LOCAL from PEDIDO where NUMPED=:NUMPED"), {pedido});
        // An order that is not found has no place to compare. The return leaves only the lambda,
        // so the walk goes on to the next item.
        if (dados->isEmpty())
            return;
        const QString doPedido = Texto(*dados, QStringLiteral("LOCAL"));
        if (doPedido != local)
            Recusar(QStringLiteral("O local da entrada não pode ser diferente do local do pedido %1, que é %2")
                        .arg(Texto(d, QStringLiteral("PEDIDO")), doPedido));
    });
}

void Passo09(TEdicaoDocFinanceiro &e)
{
    if (e.TipoDocumento() != 4 || Parametro("ObrigaOSEmContratacoes") != u"S")
        return;
    const QString semOS = ValorDaLinha(QStringLiteral("select NaoPrecisaOSNasContratacoes from FORNEC where FORNECEDOR=:F"),
                                       {e.TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).value()},
                                       "NaoPrecisaOSNasContratacoes");
    if (semOS == u"S")
        return;
    if (db::Dataset *itens = Itens(e))
        ParaCadaLinha(*itens, [](db::Dataset &d) {
            // In this kind of document the item's PEDIDO column carries the number of the OS,
            // hence the message.
            if (Numero(d, QStringLiteral("PEDIDO")) < 1)
                Recusar(QStringLiteral("É obrigatório informar a OS para lançar contratações de serviço."));
        });
}

void Passo10(TEdicaoDocFinanceiro &e)
{
    const int t = e.TipoDocumento();
    // Only lowers the flag, and so must come after Passo07, which sets it to true, and before
    // Passo11, which would refuse the blank code.
    if ((t == 7 || t == 8) && Texto(e.TabelaEdicao, QStringLiteral("CODFIS")).trimmed().isEmpty())
        EstadoDoPagamentoDe(e).VerificarFiscal = false;
}

void Passo11(TEdicaoDocFinanceiro &e)
{
    if (!e.GuiaFiscalVisivel() || !EstadoDoPagamentoDe(e).VerificarFiscal)
        return;
    const db::Dataset &m = e.TabelaEdicao;
    // A blank code gets this far only for kinds that Passo07 and Passo10 did not let off, so here
    // it is an error.
    if (Texto(m, QStringLiteral("CODFIS")).trimmed().isEmpty())
        Recusar(QStringLiteral("Código fiscal deve ser definido"));
    const int t = e.TipoDocumento();
    if ((t == 11 || t == 15 || t == 27) && Texto(m, QStringLiteral("CODFISTRF")).trimmed().isEmpty())
        Recusar(QStringLiteral("Código fiscal destino da transferência deve ser definido"));
    // The key check is strict, except for kind 19 with customization 37, where its failures become
    // warnings.
    ValidarChaveNFe(e, !(t == 19 && PersonalizacaoCliente37()));
}

void Passo12(TEdicaoDocFinanceiro &e)
{
    const int t = e.TipoDocumento();
    if (!e.GuiaFiscalVisivel() || !EstadoDoPagamentoDe(e).VerificarFiscal)
        return;
    if (t == 11 || t == 15 || t == 23 || t == 26 || t == 29 || t == 42 || t == 43 || t == 47)
        return;
    const db::Dataset &m = e.TabelaEdicao;
    auto n = [&m](const char *coluna) { return Numero(m, QString::fromUtf8(coluna)); };
    // Kind 37 takes its base from the columns that disregard the exemption, less their ICMS: 1000
    // with 180 of ICMS gives 820.
    const double base = t == 37 ? n("BaseICMSSemIsenção") - n("ICMSSemIsenção") : n("BASECALC");
    // The substitution column differs by side, LF_SUBSTRB for receiving and LF_SUBTRIB for paying;
    // the two similar names are not interchangeable.
    const double guiaICMS = base + n("LF_ISENCAO") + n("LF_NAOINCI") + n("LF_BASEREDUZIDA")
                            + (e.Receber() ? n("LF_SUBSTRB") : n("LF_SUBTRIB")) + n("LF_DIFERIM") + n("LF_SUSPENS") + n("LF_OUTRAS");
    const bool comDescontoNaoIncluso = (e.Receber() && (t == 14 || t == 42)) || (!e.Receber() && (t == 7 || t == 8 || t == 47));
    const double descontoNaoIncluso = comDescontoNaoIncluso ? Arredondar(n("DescontoNaoIncluso"), false) : 0.0;
    // The discount left out of the document is added back before comparing. In a kind 7 entry to
    // pay, VALORLCTO 950 and DescontoNaoIncluso 50 give 1000: a guide with BASECALC 900 and
    // LF_ISENCAO 60 totals 960 and is refused, while another 40 in LF_OUTRAS makes it pass.
    const double valor = n("VALORLCTO") + descontoNaoIncluso;
    // The document's value may not exceed the guide's total; the texts differ by side and guide.
    auto conferir = [&e](double doDocumento, double daGuia, const QString &imposto, const QString &semDesconto) {
        // Both sides are rounded first, so tiny floating-point differences do not cause a refusal.
        // A guide total above the document's value is accepted.
        if (Arredondar(doDocumento, false) <= Arredondar(daGuia, false))
            return;
        if (e.Receber())
            Recusar(QStringLiteral("Valor total do documento%1 que é de %2 não confere com o somatório da base de cálculo com o valor "
                                   "das operações do %3 na guia fiscal que é de %4")
                        .arg(semDesconto, Moeda(doDocumento), imposto, Moeda(daGuia)));
        Recusar(QStringLiteral("Valor total do documento que é de %1 não pode ser maior que o somatório da base de cálculo com o "
                               "valor das operações do %2 na guia fiscal que é de %3")
                    .arg(Moeda(doDocumento), imposto, Moeda(daGuia)));
    };
    conferir(valor, guiaICMS, QStringLiteral("ICMS"), QString());
    if (!e.Fiscal.IPI)
        return;
    double guiaIPI = n("BASEIPI") + n("IPI") + n("ISENTASIPI") + n("OUTRASIPI");
    // The ICMS taken off the base for kind 37 above is taken off the IPI total too, so both guides
    // are measured alike.
    if (t == 37)
        guiaIPI -= n("ICMSSemIsenção");
    double valorIPI = n("VALORLCTO");
    // DESCINC is added when there is an IPI base, or when the exempt and other amounts are both
    // zero as well. With BASEIPI 0 and OUTRASIPI 500 it stays out; with BASEIPI 500 it goes in.
    // Customizations 22 and 37 leave it out in either case. Values up to about 4e-7 count as zero.
    if ((n("BASEIPI") >= 4e-7 || !(n("OUTRASIPI") > 4e-7 || n("ISENTASIPI") > 4e-7)) && !PersonalizacaoCliente22()
        && !PersonalizacaoCliente37())
        valorIPI += n("DESCINC");
    valorIPI += descontoNaoIncluso;
    conferir(valorIPI, guiaIPI, QStringLiteral("IPI"), QStringLiteral(" sem desconto"));
}

// The destination assets of a direct consumption: the quantities the items' assets were given.
void Passo13(TEdicaoDocFinanceiro &e)
{
    if (e.TipoDocumento() != 8 || !e.Estado.Parametros.PedirBemConsumidor)
        return;
    double totalDosBens = 0.0;
    for (const sf::DestinoDoBem &d : sf::DestinosDosBens(e))
        totalDosBens += d.Qtde;
    // The test is on the sum, so an empty list is refused just like quantities that add up to
    // zero.
    if (!(totalDosBens > 4e-7))
        Recusar(QStringLiteral("Bens destino não foram definidos"));
}

void Passo14(TEdicaoDocFinanceiro &e)
{
    if (!e.Financeiro() || e.TipoDocumento() == 35)
        return;
    // The tolerance stands in for an exact zero test, and negative values are refused as well.
    if (Numero(e.TabelaEdicao, QStringLiteral("VALORLCTO")) < 4e-7)
        Recusar(QStringLiteral("Valor do documento deve ser maior que zero"));
}

void Passo15(TEdicaoDocFinanceiro &e)
{
    const db::Dataset &m = e.TabelaEdicao;
    const int t = e.TipoDocumento();
    const QString local = Texto(m, QStringLiteral("LOCAL"));
    // The customer stays null when the dataset is closed or has no CLIENTE field.
    // ValidarDocumentoSaida then looks the document up by number and place alone.
    const QVariant cliente = m.isActive() && m.findField(QStringLiteral("CLIENTE")) ? m.fieldByName(QStringLiteral("CLIENTE")).value()
                                                                                     : QVariant();
    // For kind 15 the reference to a returned document is optional and is checked only when given;
    // kinds 18 and 19 below cannot be saved without it.
    if (t == 15 && Numero(m, QStringLiteral("DocSaidaEstornado")) >= 1)
        ValidarDocumentoSaida(m.fieldByName(QStringLiteral("DocSaidaEstornado")).value(), local, cliente);
    if (t == 18 || t == 19) {
        if (Numero(m, QStringLiteral("DocSaidaEstornado")) < 1)
            Recusar(QStringLiteral("Documento estornado não foi informado"));
        ValidarDocumentoSaida(m.fieldByName(QStringLiteral("DocSaidaEstornado")).value(), local, cliente);
    }
    if (t == 20) {
        if (Numero(m, QStringLiteral("DocEntradaEstornado")) < 1)
            Recusar(QStringLiteral("Documento estornado não foi informado"));
        ValidarDocumentoEntrada(m.fieldByName(QStringLiteral("DocEntradaEstornado")).value(), local, cliente);
    }
}

} // namespace sf
