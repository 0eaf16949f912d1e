// The checks a quote passes before it is saved, in their order; the first that fails stops the
// save with its message.
#include "sales/EdicaoOrcamento.h"
#include "sales/PrecosDoItem.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QLocale>
#include <QTabWidget>

using namespace sales;

namespace {

// Decides whether a quote may be saved and prepares what the save needs. AntesDeGravarRegistro
// drives it: it posts pending detail rows, refreshes the totals and runs the checks, where a
// refusal is an exception that leaves the remaining steps undone. The helpers read header and
// detail fields tolerantly, so a missing or null field counts as zero or empty text, and run small
// queries for what the open datasets don't hold. Two flags set along the way tell
// GravarEnderecosNoCliente which addresses to copy to the customer's records.
double ValorDe(db::Dataset &d, const QString &campo)
{
    db::Field *f = d.findField(campo);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Unlike ValorDe it also accepts a closed dataset. The result is then a null string, so a
// comparison such as == u"S" is false and the check that asked for the mark refuses the quote.
QString TextoDe(db::Dataset &d, const QString &campo)
{
    db::Field *f = d.isActive() ? d.findField(campo) : nullptr;
    return f ? f->asString() : QString();
}

QVariant LerUm(db::Connection &conexao, const QString &sql, const QVariantList &valores)
{
    db::Dataset q(QStringLiteral("qryVerificacao"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.paramByName(QStringLiteral("P%1").arg(i)).setValue(valores.at(i));
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

void Executar(db::Connection &conexao, const QString &sql, const QList<std::pair<QString, QVariant>> &valores)
{
    db::Dataset q(QStringLiteral("qryGravacao"));
    q.setConnection(&conexao);
    q.setSql(sql);
    for (const auto &[nome, valor] : valores)
        q.paramByName(nome).setValue(valor);
    q.execSQL();
}

// Never returns, so callers need no return after it. The page is brought forward before the focus
// moves, otherwise the control would be on a page the operator can't see.
[[noreturn]] void Recusar(QTabWidget *paginas, QWidget *pagina, QWidget *foco, const QString &mensagem)
{
    if (paginas && pagina)
        paginas->setCurrentWidget(pagina);
    if (foco)
        foco->setFocus();
    throw EErro(mensagem);
}

} // namespace

// A quote whose Tipo is G passes without a seller. Otherwise one row whose Função is exactly
// "Vendedor" is enough; rows with another function don't count.
bool TEdicaoOrcamento::TemVendedor()
{
    if (TextoDe(TabelaEdicao, QStringLiteral("Tipo")) == u"G")
        return true;
    if (!qryVendedores.isActive())
        return false;
    bool tem = false;
    qryVendedores.disableControls();
    // The scan moves the cursor the operator's grid follows, so the position is kept and the
    // controls stay disabled until it is back.
    const db::Bookmark marca = qryVendedores.bookmark();
    for (qryVendedores.first(); !qryVendedores.eof() && !tem; qryVendedores.next())
        tem = TextoDe(qryVendedores, QStringLiteral("Função")) == u"Vendedor";
    if (qryVendedores.bookmarkValid(marca))
        qryVendedores.gotoBookmark(marca);
    qryVendedores.enableControls();
    return tem;
}

void TEdicaoOrcamento::AdicionarOperadorComoVendedor()
{
    // The join yields a row only when the operator's own registration has the class Vendedor. For
    // any other operator nothing is added and no error is raised here; the later seller checks
    // decide whether the quote can go on without one.
    const QVariant cadastro =
        LerUm(ModuloDados->Empresa,
              QStringLiteral("select Operador.Cadastro from operador inner join classcad on classcad.numcad=Operador.Cadastro "
                             "and classcad.classe='Vendedor' where nome= :P0"),
              {ModuloDados->ObterNomeOperador()});
    if (cadastro.isNull() || cadastro.toInt() < 1)
        return;
    qryVendedores.append();
    qryVendedores.fieldByName(QStringLiteral("Função")).setValue(QStringLiteral("Vendedor"));
    qryVendedores.fieldByName(QStringLiteral("Vendedor")).setValue(cadastro.toInt());
    qryVendedores.post();
}

void TEdicaoOrcamento::PerguntarLimiteDeCredito()
{
    db::Field &responsavel = TabelaEdicao.fieldByName(QStringLiteral("RESPONSAVEL"));
    // The person responsible, when filled in, is the one whose credit counts, and the customer is
    // used otherwise. With neither there is no limit to ask about.
    const QVariant pessoa = responsavel.isNull() ? TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value() : responsavel.value();
    if (pessoa.isNull())
        return;
    const QString nome = LerUm(ModuloDados->Geral, QStringLiteral("select Nomecad from cadastro where numcad=:P0"), {pessoa}).toString();
    // the database's own function of the available credit; null counts as none
    const double credito =
        LerUm(ModuloDados->Empresa, QStringLiteral("select dbo.CalcularSaldoLimiteCredito(:P0) as SaldoLimite"), {pessoa}).toDouble();
    const double valor = ValorDe(TabelaEdicao, QStringLiteral("VALORLCTO"));
    // Only a positive value above the credit raises the question. With a credit of 1000, a quote
    // of 1000 passes silently and one of 1000.01 asks.
    if (!(valor > credito && valor > 0))
        return;
    // The credit is cut to whole units to choose the wording: 1500.5 is shown as 1.500,50, while
    // 0.80 becomes 0 and gets the text for a limit that is undefined or zero.
    const QString pergunta =
        qint64(credito) > 0
            ? QStringLiteral("Valor do orçamento supera o limite de crédito do cliente %1 que é de R$ %2. Continuar?")
                  .arg(nome.trimmed(), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(credito, 'f', 2))
            : QStringLiteral("Limite de crédito do cliente %1 não foi definido ou é zero. Continuar?").arg(nome.trimmed());
    // Any answer but yes stops the save. EAbort carries no message because the operator has just
    // answered the question.
    if (Perguntar(pergunta, pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        throw EAbort();
}

void TEdicaoOrcamento::VerificarPrecosDigitados()
{
    // The price edits are read-only for this operator, yet a gross price can reach the item by
    // other roads: only the stored price or the price procedure's goes through.
    if (!qryItens.isActive() || qryItens.isEmpty())
        return;
    db::Dataset gravado(QStringLiteral("qryValorBrutoGravado"));
    gravado.setConnection(&ModuloDados->Empresa);
    gravado.setLockType(db::LockType::ReadOnly);
    gravado.setSql(QStringLiteral("select ValorBruto from Orçamentoit where Id_item = :ID"));
    // The loop moves through the operator's item grid, so both ways out, normal and by exception,
    // must restore the row and enable the controls again.
    const db::Bookmark marca = qryItens.bookmark();
    qryItens.disableControls();
    try {
        for (qryItens.first(); !qryItens.eof(); qryItens.next()) {
            // Items without a positive gross price have nothing to compare and are skipped.
            const double bruto = ValorDe(qryItens, QStringLiteral("ValorBruto"));
            if (!ValorPositivo(bruto))
                continue;
            // Stays empty for an item not yet stored or stored without a gross price. That differs
            // from a stored price of zero, and leaves only the current price to compare with.
            std::optional<double> anterior;
            const QVariant id = qryItens.fieldByName(QStringLiteral("Id_item")).value();
            if (!id.isNull()) {
                // One query serves every item, so it is closed before the parameter changes and
                // opened again to read the new row.
                gravado.close();
                gravado.paramByName(QStringLiteral("ID")).setValue(id);
                gravado.open();
                if (!gravado.isEmpty() && !gravado.field(0).isNull())
                    anterior = gravado.field(0).asFloat();
            }
            if (!PrecoBrutoAceito(bruto, anterior, ObterPrecoAtual()))
                throw EErro(QStringLiteral("O valor bruto do produto %1 não é o seu preço de venda: o operador não pode digitar preços.")
                                .arg(qryItens.fieldByName(QStringLiteral("NUMREF")).asLargeInt()));
        }
    } catch (...) {
        // The bookmark is tested first because going to an invalid one could replace the error
        // being reported with another.
        if (qryItens.bookmarkValid(marca))
            qryItens.gotoBookmark(marca);
        qryItens.enableControls();
        throw;
    }
    if (qryItens.bookmarkValid(marca))
        qryItens.gotoBookmark(marca);
    qryItens.enableControls();
}

void TEdicaoOrcamento::AntesDeGravarRegistro()
{
    // Rows still being typed are posted first, so that the totals and the loops below count them.
    if (qryItens.isEditing())
        qryItens.post();
    if (qryVendedores.isEditing())
        qryVendedores.post();
    if (qryParcelas.isEditing())
        qryParcelas.post();
    // The header goes into edit even when only a detail row was changed, since steps below may
    // write to it.
    if (!TabelaEdicao.isEditing())
        TabelaEdicao.edit();
    RecalcularTotaisDosItens();
    // Both flags are cleared before any check can throw, so a choice made in an earlier, refused
    // attempt doesn't survive. They are set again only at steps 7 and 8.
    SalvarEnderecoNoCadastro = SalvarEntregaNoCliente = false;
    // Read after the recalculation; the checks on the value and on the instalments both use this
    // figure.
    const double valor = ValorDe(TabelaEdicao, QStringLiteral("VALORLCTO"));
    if (PrecosBloqueados)
        VerificarPrecosDigitados();
    // 1
    if (valor < kToleranciaDeValor)
        throw EErro(QStringLiteral("Valor do orçamento deve ser maior que zero"));
    // 2: no instalment before the approval, and the first instalment and the others make the quote's value
    VerificarVencimentosDaAprovacao();
    {
        // The first instalment is in the header's VALOR and the rows hold the others. For a quote
        // of 1000, a header VALOR of 400 and two rows of 300 add up to 1000 and pass; with one row
        // of 300 the sum is 700 and the save stops.
        double parcelas = ValorDe(TabelaEdicao, QStringLiteral("VALOR"));
        if (qryParcelas.isActive() && !qryParcelas.isEmpty()) {
            const db::Bookmark marca = qryParcelas.bookmark();
            qryParcelas.disableControls();
            for (qryParcelas.first(); !qryParcelas.eof(); qryParcelas.next())
                parcelas += ValorDe(qryParcelas, QStringLiteral("VALOR"));
            if (qryParcelas.bookmarkValid(marca))
                qryParcelas.gotoBookmark(marca);
            qryParcelas.enableControls();
        }
        if (std::abs(parcelas - valor) > kToleranciaDeValor)
            throw EErro(QStringLiteral("Soma dos valores não confere com o valor total do orçamento"));
    }
    // 3 to 5
    if (TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).isNull())
        Recusar(pgcOrcamento, tbsPrincipal, edtDataEmi, QStringLiteral("A data de emissão deve ser preenchida."));
    // Blanks alone count as not filled in, here and for the operation.
    if (TextoDe(TabelaEdicao, QStringLiteral("LOCAL")).trimmed().isEmpty())
        Recusar(pgcOrcamento, tbsPrincipal, edtLocal, QStringLiteral("O local deve ser preenchido."));
    if (TextoDe(TabelaEdicao, QStringLiteral("OPERACAO")).trimmed().isEmpty())
        Recusar(pgcOrcamento, tbsPrincipal, edtOperacao, QStringLiteral("A operação deve ser preenchida."));
    // 6
    if (!TemVendedor())
        AdicionarOperadorComoVendedor();
    // 7: copied by the save (GravarEnderecosNoCliente)
    SalvarEnderecoNoCadastro = etapa_ == u"Atendimento" && chkSalvarEndereco->isChecked();
    // 8
    if (DadosDaEtapa().ChecagemDaConfirmacao) {
        // The address has to be checked only when the quote is marked for delivery, while the
        // measurements below are required unless customization 31 is on.
        if (TextoDe(qryORCAM, QStringLiteral("CONF_ENDE")) != u"S" && TextoDe(qryORCAM, QStringLiteral("ENTREGAR")) == u"S")
            throw EErro(QStringLiteral("O endereço de entrega não foi conferido"));
        if (!PersonalizacaoCliente(31) && TextoDe(qryORCAM, QStringLiteral("CONFMED")) != u"S")
            throw EErro(QStringLiteral("As medidas não foram confirmadas"));
        if (LerUm(ModuloDados->Empresa, QStringLiteral("select UsarTipoVenda from PARAMPI"), {}).toString() == u"S") {
            const QString tipo = TextoDe(qryORCAM, QStringLiteral("TipoVenda"));
            if (tipo.isNull() || tipo == u" " || tipo.isEmpty())
                throw EErro(QStringLiteral("O tipo da venda deve ser informado."));
            // A sale of type Cofaturamento needs at least one docrecit row with this quote's
            // number; a count of 0 refuses it.
            if (tipo == u"Cofaturamento" &&
                LerUm(ModuloDados->Empresa, QStringLiteral("select count(*) as nReg from docrecit where numorc = :P0"),
                      {TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).value()})
                        .toInt() == 0)
                throw EErro(QStringLiteral("O tipo da venda informado é cofaturamento, entretanto nenhum serviço foi incluído no "
                                           "orçamento. Favor verificar."));
        }
        SalvarEntregaNoCliente = chkSalvarEnderecoEntrega->isChecked();
        // Step 6 has already tried to add the operator, so this fails only when the operator isn't
        // a seller either.
        if (!TemVendedor())
            throw EErro(QStringLiteral("Nenhum vendedor foi definido no orçamento"));
    }
    // 9
    if (PersonalizacaoCliente(25)) {
        if (TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).isNull())
            throw EErro(QStringLiteral("O cliente deve ser informado"));
        // Stricter than TemVendedor in one way: a quote of Tipo G has no seller added at step 6,
        // and here it still needs a row.
        if (!qryVendedores.isActive() || qryVendedores.isEmpty())
            throw EErro(QStringLiteral("Nenhum vendedor foi definido para comissão do orçamento"));
    }
    // 10
    if (PersonalizacaoCliente(31) && !TemVendedor())
        throw EErro(QStringLiteral("Nenhum vendedor foi definido neste orçamento. Favor verificar na guia Complemento."));
    // 11
    PerguntarLimiteDeCredito();
    // 12
    const QString local = TextoDe(TabelaEdicao, QStringLiteral("LOCAL")).trimmed();
    if (!local.isEmpty())
        UltimoLocal = local;
    if (TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).isNull())
        TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime()));
}

void TEdicaoOrcamento::GravarEnderecosNoCliente()
{
    const QVariant cliente = TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).value();
    if (cliente.isNull())
        return;
    auto campo = [this](const char *nome) { return TabelaEdicao.fieldByName(QString::fromLatin1(nome)).value(); };
    if (SalvarEnderecoNoCadastro) {
        // A telephone already registered is kept; the delivery one is used only where TELEFONE is
        // null or empty. The other address columns are overwritten.
        Executar(ModuloDados->Geral,
                 QStringLiteral("update cadastro set ENDERECO=:E, NUMERO=:N, COMPLEMENTO=:C, BAIRRO=:B, CIDADE=:CI, ESTADO=:UF, "
                                "CEP=:CEP, TELEFONE=coalesce(nullif(TELEFONE, ''), :F), PAIS='Brasil' where numcad=:Cliente"),
                 {{QStringLiteral("E"), campo("ENDENT")}, {QStringLiteral("N"), campo("NUMENT")}, {QStringLiteral("C"), campo("COMPENT")},
                  {QStringLiteral("B"), campo("BAIRROENT")}, {QStringLiteral("CI"), campo("CIDADEENT")},
                  {QStringLiteral("UF"), campo("ESTADOENT")}, {QStringLiteral("CEP"), campo("CEPENT")},
                  {QStringLiteral("F"), campo("FONEENT")}, {QStringLiteral("Cliente"), cliente}});
        // An empty billing street alone decides the copy, and then all eight billing fields are
        // replaced. It comes before the next update, which therefore sends the copied values to
        // CLIENTE.
        if (TextoDe(TabelaEdicao, QStringLiteral("ENDCOB")).isEmpty())
            for (const char *sufixo : {"END", "NUM", "COMP", "BAIRRO", "CIDADE", "ESTADO", "CEP", "FONE"})
                TabelaEdicao.fieldByName(QString::fromLatin1(sufixo) + QStringLiteral("COB"))
                    .setValue(TabelaEdicao.fieldByName(QString::fromLatin1(sufixo) + QStringLiteral("ENT")).value());
    }
    if (SalvarEntregaNoCliente) {
        QStringList sets;
        QList<std::pair<QString, QVariant>> valores;
        // Each name serves as the CLIENTE column, the parameter and the header field, giving
        // pieces such as ENDENT=:ENDENT. A name added here must exist on both sides.
        for (const char *c : {"ENDENT", "NUMENT", "COMPENT", "BAIRROENT", "CIDADEENT", "ESTADOENT", "CEPENT", "ONIBUSENT", "REFENT",
                              "FONEENT", "ENDCOB", "NUMCOB", "COMPCOB", "BAIRROCOB", "CIDADECOB", "ESTADOCOB", "CEPCOB", "FONECOB"}) {
            const QString nome = QString::fromLatin1(c);
            sets << nome + QStringLiteral("=:") + nome;
            valores.append({nome, campo(c)});
        }
        valores.append({QStringLiteral("Cliente"), cliente});
        Executar(ModuloDados->Empresa, QStringLiteral("update CLIENTE set %1 where CLIENTE=:Cliente").arg(sets.join(u", ")), valores);
    }
}
