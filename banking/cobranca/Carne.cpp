/*
 * Turns the receivables of a collection batch into fixed-width booklet lines, and runs the queries
 * behind the bank file's header, detail rows and totals. ParcelasDoLote reads the batch into plain
 * structs, MontarCarne groups them by customer and sorts them, and PecaDoCarne makes each into 41
 * characters or throws. The batch queries pick rows by the same three tests: fluxo '+', the
 * account, and Ctrlbolprg equal to the batch's date-time, so the rows must be bound to the batch
 * beforehand. Nothing is kept between calls, and the datasets passed in by the caller are left
 * open for it to read.
 */
#include "banking/cobranca/Carne.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "banking/cobranca/DigitoDoBanco.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <algorithm>
#include <cmath>

namespace {

// The sum of the fields PecaDoCarne joins: 5 (number) + 6 (date) + 5 (blanks) + 11 (nosso número)
// + 1 (its digit) + 13 (cents) = 41. Change it together with them.
constexpr int TamanhoDaPeca = 41;
// A full line is therefore 2 + 6 × 41 = 248 characters.
constexpr int PecasPorLinha = 6;
// The limit is also spelled out in the message MontarCarne throws, so the two change together.
// Fifteen instalments take three lines: 6, 6 and 3.
constexpr int MaximoDeParcelas = 15;

// Throws in every case, so the code after a failed check in PecaDoCarne can rely on the value it
// tested.
[[noreturn]] void Recusar(const TParcelaDoCarne &p, const QString &motivo)
{
    throw EErro(QStringLiteral("Título %1 do sacado %2: %3").arg(p.Chave).arg(p.CNPJCPF.trimmed(), motivo));
}

// True for an empty text, so the caller tests the length as well. The comparison is with '0' to
// '9' because QChar::isDigit would also accept the digits of other scripts.
bool SoDigitos(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}

// Checks every input before joining the text. By offset, the piece holds the number at 0, the due
// date at 5, blanks at 11, the nosso número at 16, its check digit at 27 and the cents at 28. An
// instalment due on 5 March 2024 has "050324" at offset 5.
QString PecaDoCarne(int numero, const TParcelaDoCarne &parcela, const QString &identificacao)
{
    // The key has five positions in the nosso número: 99999 still fits, 100000 would need a sixth
    // and push the rest of the piece along.
    if (parcela.Chave < 0 || parcela.Chave > 99999)
        Recusar(parcela, QStringLiteral("chave acima de 99999 não cabe no nosso número"));
    // An invalid QDate formats as an empty text, which would leave the piece six characters short.
    // Refusing here names the real cause.
    if (!parcela.Vencimento.isValid())
        Recusar(parcela, QStringLiteral("vencimento inválido"));
    // Only the first six characters count; whatever follows them is ignored. left(6) returns a
    // shorter text whole, hence the length test below.
    const QString inicio = identificacao.left(6);
    if (inicio.size() < 6 || !SoDigitos(inicio))
        Recusar(parcela, QStringLiteral("a identificação da conta deve começar por seis dígitos"));
    // Rounded, not truncated: 10.29 × 100 lies just below 1029.
    const double centavos = std::round(parcela.Valor * 100.0);
    // The finite test is needed because NaN answers false to both comparisons and would pass them.
    // The upper limit is thirteen nines, that is 99,999,999,999.99, still small enough for a
    // double to hold each whole cent exactly. Zero is accepted.
    if (!std::isfinite(centavos) || centavos < 0 || centavos > 9999999999999.0)
        Recusar(parcela, QStringLiteral("valor fora do campo de 13 dígitos"));

    // Six digits of the account and five of the key; the check digit is worked out over these
    // eleven together.
    const QString nossoNumero = inicio + FormatarNumeroFixo(parcela.Chave, 5, true);
    QString peca = FormatarNumeroFixo(numero, 5, true) + parcela.Vencimento.toString(QStringLiteral("ddMMyy"))
        + QString(5, u' ') + nossoNumero + CalcularDigitoNossoNumero(nossoNumero)
        + FormatarNumeroFixo(static_cast<qint64>(centavos), 13, true);
    // Last guard, for what the checks above don't cover: an instalment number wider than five
    // positions, or a check digit that isn't exactly one character.
    if (peca.size() != TamanhoDaPeca)
        Recusar(parcela, QStringLiteral("peça do carnê com %1 caracteres").arg(peca.size()));
    return peca;
}

// Eight instalments per customer give two lines each, of 2 + 6 × 41 = 248 and 2 + 2 × 41 = 84
// characters. The first problem throws, so a partial booklet is never returned. With no
// instalments the result has no lines and Parcelas stays 0.
TCarne MontarCarne(const std::vector<TParcelaDoCarne> &parcelas, const QString &identificacao)
{
    // A vector searched by value, not a sorted map, because the lines must follow the order in
    // which customers first appear.
    std::vector<QString> clientes;
    for (const TParcelaDoCarne &p : parcelas) {
        if (std::find(clientes.begin(), clientes.end(), p.CNPJCPF) == clientes.end())
            clientes.push_back(p.CNPJCPF);
    }
    TCarne carne;
    for (const QString &cliente : clientes) {
        // The pointers refer to elements of `parcelas`, which stays unchanged for the whole call,
        // so they remain valid through the sort and the writing.
        std::vector<const TParcelaDoCarne *> doCliente;
        for (const TParcelaDoCarne &p : parcelas) {
            if (p.CNPJCPF == cliente)
                doCliente.push_back(&p);
        }
        // A document and an instalment may share both key and due date; the stable sort then
        // leaves them in the order they came in.
        std::stable_sort(doCliente.begin(), doCliente.end(), [](const TParcelaDoCarne *a, const TParcelaDoCarne *b) {
            return a->Vencimento != b->Vencimento ? a->Vencimento < b->Vencimento : a->Chave < b->Chave;
        });
        const int total = static_cast<int>(doCliente.size());
        if (total > MaximoDeParcelas)
            throw EErro(QStringLiteral("Para geração de carne é admitido no máximo 15 parcelas"));
        // Zero means that no customer has been counted yet. It can't be mistaken for a real count,
        // since each customer in the list has at least one instalment.
        if (carne.Parcelas == 0)
            carne.Parcelas = total;
        else if (carne.Parcelas != total)
            throw EErro(QStringLiteral("O número de documentos seleciondos (Parcelas), deverão ser iguais para todos os clientes"));
        // `inicio` goes 0, 6, 12. With eight instalments the first line takes indexes 0 to 5 and
        // the second 6 and 7. The piece number is i + 1, so it runs on across lines: the second
        // line opens with number 7.
        for (int inicio = 0; inicio < total; inicio += PecasPorLinha) {
            QString linha = QStringLiteral("12");
            for (int i = inicio; i < std::min(total, inicio + PecasPorLinha); ++i)
                linha += PecaDoCarne(i + 1, *doCliente[i], identificacao);
            carne.Linhas.push_back({cliente, linha});
        }
    }
    return carne;
}

// Ten detail rows give 12, and an empty batch still gives 2.
QString SequencialDoTrailler(qint64 registros)
{
    return FormatarNumeroFixo(registros + 2, 6, false);
}

namespace {

// The batch is the date-time itself, bound as a parameter: never compared as formatted text.
void AbrirLote(db::Dataset &d, db::Connection &conexao, const QString &sql, int conta, const QDateTime &datager)
{
    // `sql` has to name both :CONTA and :DATAGER. It is set first because the parameters are then
    // looked up by the names in it.
    d.setConnection(&conexao);
    d.setSql(sql);
    d.paramByName(QStringLiteral("CONTA")).setValue(conta);
    d.paramByName(QStringLiteral("DATAGER")).setValue(datager);
    d.open();
}

// The instalment's own row, which holds the codes it was sent with, and with a portfolio the
// batch's rows sent with its three codes.
QString DaCarteira(int carteira)
{
    // a document's own row keeps them on the document
    const QString parcela = QStringLiteral("left join DOCRECVC vc on vc.Id = f.Chave and f.Tabela = 'DOCRECVC' "
                                           "left join DOCREC dr on dr.NUMINT = f.Chave and f.Tabela = 'DOCREC' ");
    // These joins are needed even without a portfolio, because AbrirRegistroDaConta selects
    // columns of vc and dr. Each join also tests f.Tabela, so a row matches at most one of them
    // even when the same number exists in both tables. The text ends in a blank, as the callers
    // put the next clause directly after it.
    if (carteira <= 0)
        return parcela;
    // coalesce takes the code from whichever of the two rows matched. Being an inner join on
    // equality, it drops a row where any of the three codes is null or different. :CARTEIRA exists
    // only in this branch, so callers bind it under the same condition.
    return parcela + QStringLiteral("inner join CartCob k on k.idCartCob = :CARTEIRA and k.idCONTA = f.\"Conta Para Cobrança\" "
                                    "and coalesce(vc.CodigoCarteira, dr.CodigoCarteira) = k.CodigoCarteira "
                                    "and coalesce(vc.NumeroCarteira, dr.NumeroCarteira) = k.NumeroCarteira "
                                    "and coalesce(vc.CodigoRemessa, dr.CodigoRemessa) = k.CodigoRemessa ");
}

}

// Takes the account's whole batch, whatever the portfolio. A customer missing from CADASTRO
// doesn't drop the instalment, which then comes with an empty CNPJCPF. The order by makes the
// order of customers in MontarCarne repeatable.
std::vector<TParcelaDoCarne> ParcelasDoLote(db::Connection &conexao, int conta, const QDateTime &datager)
{
    db::Dataset d;
    AbrirLote(d, conexao,
              QString::fromUtf8("select f.Chave, f.DATAVENC, f.Valor, cad.CGCCPF from DOCFINO f "
                                "left join CADASTRO cad on cad.NUMCAD = f.Numcad "
                                "where f.fluxo = '+' and f.\"Conta Para Cobrança\" = :CONTA and f.Ctrlbolprg = :DATAGER "
                                "order by f.Chave, f.Tabela"),
              conta, datager);
    std::vector<TParcelaDoCarne> parcelas;
    for (d.first(); !d.eof(); d.next()) {
        // Filled by position, so the order has to match the fields of TParcelaDoCarne. A null due
        // date becomes an invalid QDate, which PecaDoCarne refuses; a null value becomes 0.
        parcelas.push_back({d.fieldByName(QStringLiteral("CGCCPF")).value().toString(),
                            d.fieldByName(QStringLiteral("Chave")).value().toLongLong(),
                            d.fieldByName(QStringLiteral("DATAVENC")).value().toDate(),
                            d.fieldByName(QStringLiteral("Valor")).value().toDouble()});
    }
    return parcelas;
}

// An aggregate without group by returns one row even for an empty batch, so the fields are read
// without an eof test. The sum over no rows is null, and coalesce makes it 0.
TTotaisDoLote TotaisDoLote(db::Connection &conexao, int conta, const QDateTime &datager, int carteira)
{
    db::Dataset d;
    d.setConnection(&conexao);
    d.setSql(QString::fromUtf8("select count(*) as N, coalesce(sum(f.Valor), 0) as V from DOCFINO f %1"
                               "where f.fluxo = '+' and f.\"Conta Para Cobrança\" = :CONTA and f.Ctrlbolprg = :DATAGER")
                 .arg(DaCarteira(carteira)));
    d.paramByName(QStringLiteral("CONTA")).setValue(conta);
    d.paramByName(QStringLiteral("DATAGER")).setValue(datager);
    // This binding has to come before open, which is why AbrirLote, which opens at once, can't be
    // used here.
    if (carteira > 0)
        d.paramByName(QStringLiteral("CARTEIRA")).setValue(carteira);
    d.open();
    return {d.fieldByName(QStringLiteral("N")).value().toLongLong(), d.fieldByName(QStringLiteral("V")).value().toDouble()};
}

namespace {

// Every column tests ENDCOB, not its own value, so the two addresses are never mixed: with ENDCOB
// filled and CEPCOB null, the CEP comes out null and not the register's. A customer without a
// CLIENTE row has a null ENDCOB and gets the register's address.
QString Endereco(const char *cobranca, const char *cadastro, const char *nome)
{
    return QString::fromUtf8("case when cli.ENDCOB is not null then cli.%1 else cad.%2 end as \"%3\"")
        .arg(QString::fromUtf8(cobranca), QString::fromUtf8(cadastro), QString::fromUtf8(nome));
}

}

// Builds the select list, opens the query, then relabels some fields. The quoted aliases are the
// names stored models print, so renaming one breaks the models that use it.
void AbrirRegistroDaConta(db::Dataset &registro, db::Connection &conexao, int conta, const QDateTime &datager, int carteira)
{
    // a setting of the portfolio, where it has one, in place of the account's
    const auto ajuste = [carteira](const char *coluna, const QString &nome) {
        // k is joined only when there is a portfolio, so the other form must not mention it. Null
        // in the portfolio means "not set": with TaxaJuros null in k and 2 in c, the row shows 2.
        return carteira > 0 ? QStringLiteral("coalesce(k.%1, c.%1) as \"%2\"").arg(QString::fromUtf8(coluna), nome)
                            : QStringLiteral("c.%1 as \"%2\"").arg(QString::fromUtf8(coluna), nome);
    };
    const QStringList campos{
        QString::fromUtf8("f.\"Conta Para Cobrança\" as \"Conta Para Cobrança\""),
        QStringLiteral("f.Valor as \"Valor\""),
        QStringLiteral("f.Chave as \"Chave\""),
        // the key alone is not the row: a document's number and an instalment's may be equal
        QStringLiteral("f.Tabela as \"Tabela\""),
        QStringLiteral("case when f.Tabela = 'DOCREC' then 'RC' else 'VC' end as \"Origem\""),
        QString::fromUtf8("f.HISTORICO as \"Histórico\""),
        QString::fromUtf8("f.NUMDOC as \"Número do documento\""),
        QString::fromUtf8("f.SERDOC as \"Série do documento\""),
        QString::fromUtf8("f.CODDOC as \"Código do documento\""),
        QString::fromUtf8("f.DATAEMI as \"Emissão\""),
        QStringLiteral("f.DATAVENC as \"Vencimento\""),
        QStringLiteral("cad.NOMECAD as \"Nome do sacado\""),
        QStringLiteral("cad.CGCCPF as \"CNPJ ou CPF do sacado\""),
        Endereco("ENDCOB", "ENDERECO", "Endereço do sacado"),
        Endereco("NUMCOB", "NUMERO", "Número do sacado"),
        Endereco("COMPCOB", "COMPLEMENTO", "Complemento do sacado"),
        Endereco("BAIRROCOB", "BAIRRO", "Bairro do sacado"),
        Endereco("CEPCOB", "CEP", "CEP do sacado"),
        Endereco("CIDADECOB", "CIDADE", "Cidade do sacado"),
        Endereco("ESTADOCOB", "ESTADO", "Estado do sacado"),
        QString::fromUtf8("c.NUMAGENCIA as \"Agência\""),
        QStringLiteral("c.CONTA as \"Conta corrente\""),
        // A row sent without codes of its own takes the account's.
        QStringLiteral("coalesce(vc.CodigoCarteira, dr.CodigoCarteira, c.CodigoCarteira) as \"CodigoCarteira\""),
        QStringLiteral("coalesce(vc.NumeroCarteira, dr.NumeroCarteira, c.NumeroCarteira) as \"NumeroCarteira\""),
        QStringLiteral("coalesce(vc.CodigoRemessa, dr.CodigoRemessa, c.CodigoRemessa) as \"CodigoRemessa\""),
        ajuste("EspecieTitulo", QStringLiteral("EspecieTitulo")),
        ajuste("Identificacao", QString::fromUtf8("Identificação")),
        // a model written with "Instrucao1" still finds it: field names are matched without accents
        ajuste("Instrucao1", QString::fromUtf8("Instrução1")),
        ajuste("Instrucao2", QString::fromUtf8("Instrução2")),
        ajuste("AgenciaCobradora", QStringLiteral("AgenciaCobradora")),
        ajuste("CodigoMoeda", QStringLiteral("CodigoMoeda")),
        ajuste("TaxaJuros", QStringLiteral("TaxaJuros")),
        QString::fromUtf8("fil.DESCFIL as \"Descrição da filial\""),
        QStringLiteral("fil.ESTAB as \"Estabelecimento da filial\""),
        QString::fromUtf8("(select top 1 RAZAO_SOC from PEMPRESA) as \"Razão social da empresa\""),
    };
    registro.setConnection(&conexao);
    // The left joins keep a receivable whose customer or branch isn't found. LOCAL serves only as
    // the step from the receivable to its branch. The order is that of ParcelasDoLote.
    registro.setSql(QString::fromUtf8("select %1 from DOCFINO f "
                                "inner join CONTA c on c.CODCONTA = f.\"Conta Para Cobrança\" %2"
                                "left join CADASTRO cad on cad.NUMCAD = f.Numcad "
                                "left join CLIENTE cli on cli.CLIENTE = f.Numcad "
                                "left join LOCAL loc on loc.LOCAL = f.LOCAL "
                                "left join FILIAL fil on fil.FILIAL = loc.FILIAL "
                                "where f.fluxo = '+' and f.\"Conta Para Cobrança\" = :CONTA and f.Ctrlbolprg = :DATAGER "
                                "order by f.Chave, f.Tabela")
                  .arg(campos.join(QStringLiteral(", ")), DaCarteira(carteira)));
    registro.paramByName(QStringLiteral("CONTA")).setValue(conta);
    registro.paramByName(QStringLiteral("DATAGER")).setValue(datager);
    if (carteira > 0)
        registro.paramByName(QStringLiteral("CARTEIRA")).setValue(carteira);
    registro.open();
    // the model designer shows the portfolio's settings by their captions in the dictionary
    struct Legenda {
        const char *campo, *coluna, *tabela;
    };
    // `campo` is the alias in the query, accents included, while `coluna` and `tabela` are the
    // names looked up in the dictionary.
    const Legenda legendas[] = {{"CodigoCarteira", "CodigoCarteira", "DOCREC"}, {"NumeroCarteira", "NumeroCarteira", "DOCREC"},
                                {"CodigoRemessa", "CodigoRemessa", "DOCREC"},   {"EspecieTitulo", "EspecieTitulo", "CONTA"},
                                {"Instrução1", "Instrucao1", "CONTA"},         {"Instrução2", "Instrucao2", "CONTA"},
                                {"AgenciaCobradora", "AgenciaCobradora", "CONTA"}, {"CodigoMoeda", "CodigoMoeda", "CONTA"},
                                {"TaxaJuros", "TaxaJuros", "CONTA"}};
    for (const Legenda &l : legendas) {
        db::Field *f = registro.findField(QString::fromUtf8(l.campo));
        const TInfoCampoDicionario *info = f ? ObterInfoCampo(QString::fromUtf8(l.coluna), QString::fromUtf8(l.tabela)) : nullptr;
        QString titulo = info ? info->Titulo.trimmed() : QString();
        // "Juros :" loses its colon and then the blank before it. A title made only of colons ends
        // up empty, and the field keeps its own label.
        while (titulo.endsWith(u':'))
            titulo.chop(1);
        // `f` can't be null here: a title is found only when the field was.
        if (!titulo.trimmed().isEmpty())
            f->setDisplayLabel(titulo.trimmed());
    }
}

// `datager` chooses no row here; it is only returned as a column, and the cast gives it its type.
// The branch is the account's own, whereas the detail rows show the branch of each receivable's
// LOCAL. An unknown portfolio gives a null sequence, not an empty result.
void AbrirHeaderDaConta(db::Dataset &header, db::Connection &conexao, int conta, const QDateTime &datager, int carteira)
{
    header.setConnection(&conexao);
    header.setSql(QString::fromUtf8("select c.NUMAGENCIA as \"Agência\", c.CONTA as \"Conta corrente\", "
                                    "%1 as \"Sequencial de geração\", fil.DESCFIL as \"Descrição da filial\", "
                                    "fil.ESTAB as \"Estabelecimento da filial\", "
                                    "(select top 1 CGC from PEMPRESA) as \"CNPJ da empresa\", "
                                    "(select top 1 RAZAO_SOC from PEMPRESA) as \"Razão social da empresa\", "
                                    "cast(:DATAGER as datetime) as \"Data da gravação\" "
                                    "from CONTA c left join FILIAL fil on fil.FILIAL = c.FILIAL where c.CODCONTA = :CONTA")
                      .arg(carteira > 0 ? QStringLiteral("(select k.SeqGeracao from CartCob k where k.idCartCob = :CARTEIRA)")
                                        : QStringLiteral("c.SeqGeracao")));
    header.paramByName(QStringLiteral("CONTA")).setValue(conta);
    if (carteira > 0)
        header.paramByName(QStringLiteral("CARTEIRA")).setValue(carteira);
    header.paramByName(QStringLiteral("DATAGER")).setValue(datager);
    header.open();
}
