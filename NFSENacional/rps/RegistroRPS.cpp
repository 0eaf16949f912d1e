/*
 * Turns a service note in the database into one fixed-width RPS record. LerValoresRPS reads the
 * document, its items, branch, company and customer and stores texts by field name in a
 * ValoresRPS; EscreverRegistroRPS then walks kCampos in order and writes each text at its place in
 * its format. MontarRegistroRPS chains the two and stops at the first refusal. The table drives
 * everything: the names accepted by ValoresRPS, the order of its values and the layout all come
 * from it.
 */
#include "NFSENacional/rps/RegistroRPS.h"

#include "NFSENacional/xml/LeituraDPS.h"
#include "nfe/xml/Decimal.h"
#include "nfe/xml/LeituraNfe_p.h"
#include "nfe/xml/Registro.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace nfsenacional {

namespace {

using nfe::Decimal;
using F = FormatoRPS;

// Start (counted from 1), width, source and format of each field. The entries must stay in order
// and without gaps, each starting where the one before ends: 16 + 5 = 21. The last ends at 3024 +
// 30 - 1 = 3053. For a Constante the source is the text itself, and an empty one leaves its places
// blank. Changing a width means moving every start after it.
constexpr CampoRPS kCampos[] = {
    {1, 15, "Numero", F::Zeros},
    {16, 5, "Serie", F::Direita},
    {21, 1, "1", F::Constante},
    {22, 19, "DataEmissao", F::Direita},
    {41, 1, "NaturezaOperacao", F::Direita},
    {42, 1, "RegimeEspecialTributario", F::Direita},
    {43, 1, "OptanteSimplesNacional", F::Direita},
    {44, 1, "IncentivadorCultural", F::Direita},
    {45, 1, "1", F::Constante},
    {46, 21, "", F::Constante},
    {67, 15, "ValorServicos", F::Dinheiro},
    {82, 15, "ValorDeducoes", F::Dinheiro},
    {97, 15, "ValorPis", F::Dinheiro},
    {112, 15, "ValorCofins", F::Dinheiro},
    {127, 15, "ValorInss", F::Dinheiro},
    {142, 15, "ValorIR", F::Dinheiro},
    {157, 15, "ValorCsll", F::Dinheiro},
    {172, 1, "IssRetido", F::Direita},
    {173, 15, "ValorIss", F::Dinheiro},
    {188, 15, "ValorIssRetido", F::Dinheiro},
    {203, 15, "000000000000000", F::Constante},
    {218, 15, "BaseCalculo", F::Dinheiro},
    {233, 5, "Aliquota", F::Aliquota},
    {238, 15, "ValorLiquidoNfse", F::Dinheiro},
    {253, 15, "DescontoIncondicionado", F::Dinheiro},
    {268, 15, "DescontoCondicionado", F::Dinheiro},
    {283, 5, "ItemListaServico", F::Direita},
    {288, 7, "CodigoCnae", F::Direita},
    {295, 20, "CodigoTributacaoMunicipio", F::Direita},
    {315, 2000, "Discriminacao", F::Direita},
    {2315, 7, "CodigoMunicipioIncidencia", F::Direita},
    {2322, 14, "CnpjPrestador", F::Direita},
    {2336, 15, "InscricaoMunicipalPrestador", F::Direita},
    {2351, 11, "CpfTomador", F::Direita},
    {2362, 14, "CnpjTomador", F::Direita},
    {2376, 15, "InscricaoMunicipalTomador", F::Direita},
    {2391, 115, "RazaosocialTomador", F::Direita},
    {2506, 125, "Endereco", F::Direita},
    {2631, 10, "NumeroEndereco", F::Direita},
    {2641, 60, "ComplementoEndereco", F::Direita},
    {2701, 60, "Bairro", F::Direita},
    {2761, 7, "CodigoMunicipioTomador", F::DireitaZeros},
    {2768, 2, "UF", F::Direita},
    {2770, 8, "CEP", F::Direita},
    {2778, 11, "TelefoneTomador", F::Direita},
    {2789, 80, "EmailTomador", F::Direita},
    {2869, 155, "", F::Constante},
    {3024, 30, "", F::Constante},
};

QString aDireita(const QString &texto, int largura, QChar preenchimento)
{
    // The text stays on the left and the filler goes after it: "12" at 5 places with blanks gives
    // "12   ". A longer text is cut without notice.
    return texto.size() >= largura ? texto.left(largura) : texto + QString(largura - texto.size(), preenchimento);
}

// Writes at `d` the digits of a non-negative number at `casas` places without its point, "0" on
// the left to `largura`; false when it does not fit or is negative.
bool escreverNumero(QChar *d, QStringView valor, int casas, int largura)
{
    // Two paths lead to the same form: plain digits are copied directly, anything else goes
    // through Decimal.
    const QStringView v = valor.trimmed();
    // plain digits with no more places than asked need no arithmetic
    const qsizetype ponto = v.indexOf(u'.');
    const QStringView inteira = v.left(ponto < 0 ? v.size() : ponto);
    const QStringView fracao = ponto < 0 ? QStringView() : v.mid(ponto + 1);
    const auto digitos = [](QStringView x) { return std::all_of(x.begin(), x.end(), [](QChar c) { return c.isDigit(); }); };
    // For "150.5" at 2 places and width 15, the whole part has 3 digits, so 3 + 2 = 5 are taken
    // and 10 zeros go first; then "150", "5" and a closing zero give 000000000015050. An empty
    // text, a sign, ".5" or too many places fall to the arithmetic below.
    if (!v.isEmpty() && digitos(inteira) && digitos(fracao) && fracao.size() <= casas && (ponto < 0 || !inteira.isEmpty())) {
        const qsizetype tamanho = inteira.size() + casas;
        // Refused rather than cut, since losing a digit would print another amount.
        if (tamanho > largura)
            return false;
        QChar *p = std::fill_n(d, largura - tamanho, QChar(u'0'));
        p = std::copy(inteira.begin(), inteira.end(), p);
        p = std::copy(fracao.begin(), fracao.end(), p);
        std::fill(p, d + largura, QChar(u'0'));
        return true;
    }
    // An empty value counts as zero here, unlike in a Zeros field, which refuses it.
    const Decimal n = v.isEmpty() ? Decimal::DeTexto(u"0") : Decimal::DeTexto(v);
    if (!n.Valido() || n.Comparar(Decimal::DeTexto(u"0")) < 0)
        return false;
    // Excess places are rounded, not refused. The fit is tested after the rounding, which may add
    // a digit.
    const QString t = n.Arredondado(casas).Texto(casas).remove(u'.');
    if (t.size() > largura)
        return false;
    std::copy(t.begin(), t.end(), std::fill_n(d, largura - t.size(), QChar(u'0')));
    return true;
}

// ValoresRPS keeps its values by position in kCampos, so a field added or removed there needs
// kCamposDoRPS changed with it; otherwise this stops the build.
static_assert(std::size(kCampos) == kCamposDoRPS);

const std::array<QString, std::size(kCampos)> &nomes()
{
    // Converted once, at the first call, so writing many records does not build these strings
    // again.
    static const auto n = [] {
        std::array<QString, std::size(kCampos)> a;
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = QString::fromUtf8(kCampos[i].Fonte);
        return a;
    }();
    return n;
}

// The field of each source; a constant's text is no source.
int campoDaFonte(QStringView fonte)
{
    // Constants are left out because their text, such as "1", would otherwise become a name that
    // callers could set. An unknown name gives -1.
    static const QHash<QString, int> campos = [] {
        QHash<QString, int> h;
        for (size_t i = 0; i < std::size(kCampos); ++i)
            if (kCampos[i].Formato != F::Constante)
                h.insert(nomes()[i], int(i));
        return h;
    }();
    return campos.value(fonte.toString(), -1);
}

} // namespace

ValoresRPS::ValoresRPS(std::initializer_list<std::pair<QString, QString>> valores)
{
    // Goes through operator[], so an unknown name raises here too, and of a repeated name the last
    // value stays.
    for (const auto &[fonte, valor] : valores)
        (*this)[fonte] = valor;
}

QString &ValoresRPS::operator[](QStringView fonte)
{
    const int i = campoDaFonte(fonte);
    // Setting a misspelt field raises at once instead of leaving a blank in the record. Valor,
    // which only reads, returns an empty text for the same name.
    if (i < 0)
        throw std::invalid_argument("O RPS não tem o campo " + fonte.toString().toStdString());
    return valores_[size_t(i)];
}

QString ValoresRPS::Valor(QStringView fonte) const
{
    const int i = campoDaFonte(fonte);
    return i < 0 ? QString() : valores_[size_t(i)];
}

std::span<const CampoRPS> CamposDoRPS() { return kCampos; }

ResultadoRPS EscreverRegistroRPS(const ValoresRPS &valores)
{
    ResultadoRPS r;
    // the record starts blank and each field is written at its place: text cut and filled,
    // numbers refused when they do not fit
    static const QString emBranco(kTamanhoDoRPS, u' ');
    // The shared blank record is copied when data() asks for writable memory. The pointer stays
    // good because the string is never resized afterwards.
    QString s = emBranco;
    QChar *const d = s.data(); // a copy of its own
    qsizetype posicao = 0;
    for (size_t i = 0; i < std::size(kCampos); ++i) {
        const CampoRPS &c = kCampos[i];
        const QString &nome = nomes()[i];
        const QString &valor = valores.NoCampo(i);
        // The running position must match the start in the table. A gap or overlap there ends in a
        // refusal instead of a record with shifted fields, and nothing is written past the end.
        bool cabe = posicao == c.Inicio - 1 && posicao + c.Largura <= kTamanhoDoRPS;
        if (cabe) {
            QChar *const campo = d + posicao;
            switch (c.Formato) {
            case F::Constante:
            case F::Direita:
            case F::DireitaZeros: {
                // A text that is too long is cut, never refused: a Discriminacao of more than 2000
                // characters loses the rest. A shorter one leaves the blanks already there.
                const QStringView texto = QStringView(c.Formato == F::Constante ? nome : valor).left(c.Largura);
                QChar *const fim = std::copy(texto.begin(), texto.end(), campo);
                // Only here does a short text get zeros after it, so an unknown
                // CodigoMunicipioTomador prints as 0000000.
                if (c.Formato == F::DireitaZeros)
                    std::fill(fim, campo + c.Largura, QChar(u'0'));
                break;
            }
            case F::Zeros: {
                const QStringView v = QStringView(valor).trimmed();
                // A number must be there and be all digits; it is set to the right: 123 in 15
                // places gives 000000000000123.
                cabe = !v.isEmpty() && v.size() <= c.Largura && std::all_of(v.begin(), v.end(), [](QChar x) { return x.isDigit(); });
                if (cabe)
                    std::copy(v.begin(), v.end(), std::fill_n(campo, c.Largura - v.size(), QChar(u'0')));
                break;
            }
            case F::Dinheiro:
            case F::Aliquota:
                // Money has 2 places without the point and the rate 4. In its 5 positions a rate
                // of 5 becomes 50000, while 10 would need 6 digits and is refused.
                cabe = escreverNumero(campo, valor, c.Formato == F::Dinheiro ? 2 : 4, c.Largura);
                break;
            }
        }
        // The first field that fails ends the work. Registro is still empty then, so a
        // half-written record never leaves.
        if (!cabe) {
            r.Recusa = QString::fromUtf8("O campo %1 do RPS não cabe em %2 posições: \"%3\"").arg(nome).arg(c.Largura).arg(valor);
            return r;
        }
        posicao += c.Largura;
    }
    // Catches a table whose widths no longer add up to the record's size.
    if (posicao != kTamanhoDoRPS) {
        r.Recusa = QString::fromUtf8("O RPS tem %1 caracteres em vez de %2").arg(posicao).arg(kTamanhoDoRPS);
        return r;
    }
    r.Registro = std::move(s);
    return r;
}

ValoresRPS LerValoresRPS(db::Connection &c, qint64 numint, QString *recusa)
{
    // First row or nothing. The readers below accept the missing row, so an absent branch or
    // customer gives empty fields and zeros, not a failure.
    const auto um = [&c](const QString &sql, const QVariantMap &p) -> std::optional<nfe::Registro> {
        auto l = nfe::LerRegistros(c, sql, p);
        if (l.empty())
            return std::nullopt;
        return std::move(l.front());
    };
    const auto t = [](const std::optional<nfe::Registro> &r, const char *coluna) {
        return r ? r->Texto(QString::fromUtf8(coluna)).trimmed() : QString();
    };
    // Null, a missing column value and a missing row all count as zero, so the sums need no tests
    // of their own.
    const auto n = [](const std::optional<nfe::Registro> &r, const char *coluna) {
        const QVariant v = r ? r->Valor(QString::fromUtf8(coluna)) : QVariant();
        return Decimal::DeVariant(v.isNull() || !v.isValid() ? QVariant(0) : v);
    };
    // The reason goes out through the pointer, which may be null, and the values returned are
    // empty.
    const auto recusar = [recusa](const QString &m) {
        if (recusa)
            *recusa = m;
        return ValoresRPS();
    };
    const QVariantMap chave{{QStringLiteral("N"), numint}};
    const auto doc = um(QStringLiteral("select * from DOCREC where NUMINT = :N"), chave);
    // A number that exists but belongs to another type of document is refused with the same
    // message as one that does not exist.
    if (!doc || !EhNotaDeServico(t(doc, "TIPO")))
        return recusar(QString::fromUtf8("A nota de serviço %1 não foi encontrada").arg(numint));
    // The item's own service code and the product's come under different names, so that the loop
    // can prefer the first. The inner join leaves out items without a row in REF.
    const auto itens = nfe::LerRegistros(c,
                                         QString::fromUtf8("select i.QTDE, i.VALOR, i.ValorBrutoSV, i.[DeduçõesISS] as Deducoes, i.ISS, i.DescontoSV, "
                                                           "i.COMPLEMENT, i.[ItemListaServiço] as ItemDoItem, r.[ItemListaServiço] as ItemDoProduto, "
                                                           "r.CNAE, r.CTISS from DOCRECIT i inner join REF r on r.NUMREF = i.NUMREF "
                                                           "where i.NUMINT = :N order by i.ID_ITEM"),
                                         chave);
    if (itens.empty())
        return recusar(QString::fromUtf8("A nota de serviço %1 não tem itens").arg(numint));
    // The document names a LOCAL, and the branch is the one that LOCAL belongs to.
    const auto filial = um(QStringLiteral("select f.* from FILIAL f inner join LOCAL l on l.FILIAL = f.FILIAL where l.LOCAL = :L"),
                           {{QStringLiteral("L"), t(doc, "LOCAL")}});
    const auto pempresa = um(QStringLiteral("select * from PEMPRESA"), {});
    const auto parfn = um(QStringLiteral("select * from PARFN"), {});
    const auto cliente = um(QStringLiteral("select * from CADASTRO where NUMCAD = :C"), {{QStringLiteral("C"), doc->Valor(QStringLiteral("CLIENTE"))}});
    // The IBGE code of a city, empty when city or state is missing or not found. The ordering
    // makes the choice stable when a name matches more than one row.
    const auto municipio = [&](const QString &cidade, const QString &uf) {
        if (cidade.isEmpty() || uf.isEmpty())
            return QString();
        return t(um(QString::fromUtf8("select \"CódigoIBGE\" from \"Municípios\" where Cidade = :C and UF = :U order by \"CódigoIBGE\""),
                    {{QStringLiteral("C"), cidade}, {QStringLiteral("U"), uf}}),
                 "CódigoIBGE");
    };
    const Decimal zero = Decimal::DeTexto(u"0");

    ValoresRPS v;
    // The RPS takes the document's internal number, so the same note gives the same Numero each
    // time it is built.
    v[QStringLiteral("Numero")] = QString::number(numint);
    v[QStringLiteral("Serie")] = t(doc, "SERDOC");
    const QDateTime emissao = nfe::leitura::LerDataHora(doc->Valor(QStringLiteral("DATAEMI")));
    v[QStringLiteral("DataEmissao")] = emissao.isValid() ? emissao.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
    const QString natureza = t(doc, "NatOpeNFSE").isEmpty() ? QStringLiteral("1") : t(doc, "NatOpeNFSE");
    v[QStringLiteral("NaturezaOperacao")] = natureza;
    const QString regime = t(filial, "RegimeEspecialTributarioPBH");
    // An "S" here is not a regime's code, and the field is left blank for it.
    v[QStringLiteral("RegimeEspecialTributario")] = regime.compare(u"S", Qt::CaseInsensitive) == 0 ? QString() : regime;
    const QString optante = t(filial, "OptanteSimplesNacional").toUpper();
    // Both "S" and "E" count as opting in; anything else, even an empty column, prints 2.
    v[QStringLiteral("OptanteSimplesNacional")] = optante == u"S" || optante == u"E" ? QStringLiteral("1") : QStringLiteral("2");
    v[QStringLiteral("IncentivadorCultural")] = t(filial, "IncentivadorCultural").compare(u"S", Qt::CaseInsensitive) == 0 ? QStringLiteral("1") : QStringLiteral("2");

    // issTotal adds the ISS of every item, iss only that of items with a positive ISS, which are
    // also the only ones that enter base.
    Decimal servicos, deducoes, issTotal, iss, base, descontos;
    QString itemLista, cnae, ctiss, discriminacao;
    for (const nfe::Registro &i : itens) {
        const std::optional<nfe::Registro> it(i);
        const Decimal qtde = n(it, "QTDE");
        // The item's columns hold amounts per unit: 2 units at 100.00 with ISS 5.00 add 200.00 to
        // servicos and 10.00 to iss.
        servicos = servicos + n(it, "ValorBrutoSV") * qtde;
        deducoes = deducoes + n(it, "Deducoes") * qtde;
        descontos = descontos + n(it, "DescontoSV") * qtde;
        const Decimal issDoItem = n(it, "ISS") * qtde;
        issTotal = issTotal + issDoItem;
        if (n(it, "ISS").Positivo()) {
            iss = iss + issDoItem;
            // The base starts from VALOR less deductions, while servicos above uses the gross
            // value, so the two totals may differ.
            base = base + (n(it, "VALOR") - n(it, "Deducoes")) * qtde;
        }
        QString item = t(it, "ItemDoItem").isEmpty() ? t(it, "ItemDoProduto") : t(it, "ItemDoItem");
        // The record has a single place for each of these codes, so of several items the greatest
        // one, compared as text, is printed. The item's own code comes before the product's.
        itemLista = std::max(itemLista, item);
        // Filled to the field's width before comparing; an empty CNAE takes part as "0" and
        // blanks.
        cnae = std::max(cnae, aDireita(t(it, "CNAE").isEmpty() ? QStringLiteral("0") : t(it, "CNAE"), 7, u' '));
        ctiss = std::max(ctiss, aDireita(t(it, "CTISS"), 20, u' '));
        QString texto = i.Valor(QStringLiteral("COMPLEMENT")).toString();
        // Line breaks would split the record, so each CR or LF becomes "|". A CR LF pair gives
        // two, and one more closes each item.
        texto.replace(u'\r', u'|').replace(u'\n', u'|');
        discriminacao += texto + u'|';
    }
    const auto dinheiro = [](const Decimal &d) { return d.Arredondado(2).Texto(2); };
    v[QStringLiteral("ValorServicos")] = dinheiro(servicos);
    v[QStringLiteral("ValorDeducoes")] = dinheiro(deducoes);
    // the federal withholdings print only above the company's minimum for collection
    const Decimal limite = parfn && !parfn->Valor(QString::fromUtf8("LimiteMínimoRecolhimentoTF")).isNull()
                               ? n(parfn, "LimiteMínimoRecolhimentoTF")
                               : Decimal::DeTexto(u"5000");
    // Strictly above: with the fallback of 5000, a note of exactly 5000.00 prints zeros for PIS,
    // COFINS and CSLL.
    const bool acimaDoLimite = n(doc, "VALORLCTO").Comparar(limite) > 0;
    for (const auto &[campo, coluna] : {std::pair{"ValorPis", "PISRetido"}, std::pair{"ValorCofins", "COFINSRetida"}, std::pair{"ValorCsll", "CSLLRetida"}})
        v[QString::fromUtf8(campo)] = dinheiro(acimaDoLimite ? n(doc, coluna) : zero);
    v[QStringLiteral("ValorInss")] = dinheiro(n(doc, "ValorSegSocial"));
    const bool comMinimoDeIr = parfn && !parfn->Valor(QStringLiteral("IRRFMin")).isNull();
    // Unlike the limit above, the minimum itself is enough here. Without IRRFMin in PARFN the
    // field is zero whatever the document holds.
    v[QStringLiteral("ValorIR")] = dinheiro(comMinimoDeIr && n(doc, "IRRF").Comparar(n(parfn, "IRRFMin")) >= 0 ? n(doc, "IRRF") : zero);
    const bool issPago = um(QStringLiteral("select 1 as Ha from DOCPAG where TIPO = 'ISS' and DespesaRec = :N"), chave).has_value();
    // A DOCPAG entry of type ISS pointing to this note means the ISS is not treated as withheld.
    const bool retido = issTotal.Positivo() && !issPago;
    v[QStringLiteral("IssRetido")] = retido ? QStringLiteral("1") : QStringLiteral("2");
    v[QStringLiteral("ValorIss")] = dinheiro(iss);
    // The tax itself still prints in ValorIss; only this field depends on the withholding.
    v[QStringLiteral("ValorIssRetido")] = dinheiro(retido ? iss : zero);
    v[QStringLiteral("BaseCalculo")] = dinheiro(base);
    // the rate of the ISS over its base, not an average of the items' rates
    v[QStringLiteral("Aliquota")] = base.Positivo() ? (Decimal::Dividir(iss.Arredondado(2), base.Arredondado(2), 6) * Decimal::DeTexto(u"100")).Arredondado(4).Texto(4)
                                                    : QStringLiteral("0");
    v[QStringLiteral("ValorLiquidoNfse")] = dinheiro(n(doc, "VALORLCTO"));
    v[QStringLiteral("DescontoIncondicionado")] = dinheiro(descontos);
    v[QStringLiteral("DescontoCondicionado")] = dinheiro(n(doc, "DESCINC"));
    v[QStringLiteral("ItemListaServico")] = itemLista;
    v[QStringLiteral("CodigoCnae")] = cnae;
    v[QStringLiteral("CodigoTributacaoMunicipio")] = ctiss;
    v[QStringLiteral("Discriminacao")] = discriminacao;

    const QString lugar = t(doc, "CidadeLocalDaPrestação");
    // City and state come as a pair from the same source: the place of service when the document
    // names one, else the branch's address.
    const QString municipioDoServico = lugar.isEmpty() ? municipio(t(filial, "CIDADE"), t(filial, "ESTADO"))
                                                       : municipio(lugar, t(doc, "EstadoLocalDaPrestação"));
    const QString municipioDoTomador = municipio(t(cliente, "CIDADE"), t(cliente, "ESTADO"));
    v[QStringLiteral("CodigoMunicipioTomador")] = municipioDoTomador;
    // With natureza 2 the customer's municipality is taken, and an unknown one becomes 0000000. In
    // the other cases an unknown municipality stays blank.
    v[QStringLiteral("CodigoMunicipioIncidencia")] = aDireita(natureza == u"2" ? aDireita(municipioDoTomador, 7, u'0') : municipioDoServico, 7, u' ');
    // Without a root of its own the branch uses the first 8 characters of the company's CGC; ESTAB
    // completes the number.
    const QString raiz = t(filial, "RaizCNPJ").isEmpty() ? t(pempresa, "CGC").left(8) : t(filial, "RaizCNPJ");
    v[QStringLiteral("CnpjPrestador")] = raiz + t(filial, "ESTAB");
    v[QStringLiteral("InscricaoMunicipalPrestador")] = t(filial, "InscriçãoMunicipal");
    const QString documento = t(cliente, "CGCCPF");
    // The length alone decides the field: 11 characters go to the CPF, 14 to the CNPJ, and any
    // other length leaves both blank.
    v[QStringLiteral("CpfTomador")] = documento.size() == 11 ? documento : QString();
    v[QStringLiteral("CnpjTomador")] = documento.size() == 14 ? documento : QString();
    v[QStringLiteral("InscricaoMunicipalTomador")] = t(cliente, "InscriçãoMunicipal");
    v[QStringLiteral("RazaosocialTomador")] = t(cliente, "NOMECAD");
    v[QStringLiteral("Endereco")] = t(cliente, "ENDERECO");
    v[QStringLiteral("NumeroEndereco")] = t(cliente, "NUMERO");
    v[QStringLiteral("ComplementoEndereco")] = t(cliente, "COMPLEMENTO");
    v[QStringLiteral("Bairro")] = t(cliente, "BAIRRO");
    v[QStringLiteral("UF")] = t(cliente, "ESTADO");
    v[QStringLiteral("CEP")] = t(cliente, "CEP");
    v[QStringLiteral("TelefoneTomador")] = t(cliente, "TELEFONE");
    v[QStringLiteral("EmailTomador")] = t(cliente, "EMAIL");
    return v;
}

ResultadoRPS MontarRegistroRPS(db::Connection &empresa, qint64 numint)
{
    ResultadoRPS r;
    // Empty values do not tell a refusal by themselves, so the text in Recusa is what gets tested.
    // Going on without that test would replace the real reason with a complaint about the empty
    // Numero.
    const ValoresRPS v = LerValoresRPS(empresa, numint, &r.Recusa);
    if (!r.Recusa.isEmpty())
        return r;
    return EscreverRegistroRPS(v);
}

} // namespace nfsenacional
