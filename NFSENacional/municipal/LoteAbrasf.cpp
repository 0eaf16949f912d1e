/*
 * Turns one fixed-width RPS record into the XML of a batch that holds that single RPS. The
 * record's length is checked first, then its fields are cut into a map of trimmed texts and the
 * numeric ones are tested; a failure at either check returns a refusal text and no XML. After that
 * an Escritor appends the elements to one string, so the sequence of calls is the sequence of
 * elements in the batch and moving a line changes the layout.
 */
#include "NFSENacional/municipal/LoteAbrasf.h"

#include "NFSENacional/rps/RegistroRPS.h"
#include "nfe/xml/ConstrutorNfe.h"
#include "nfe/xml/Decimal.h"

#include <QHash>

#include <algorithm>

namespace nfsenacional::municipal {

namespace {

// The record's fields by their source name, trimmed; a constant field is not named.
QHash<QString, QString> camposDoRegistro(const QString &registro)
{
    QHash<QString, QString> c;
    // Inicio counts from 1 and mid from 0, hence the minus one. Constant fields get no entry here,
    // so looking one up by name yields an empty text.
    for (const CampoRPS &k : CamposDoRPS())
        if (k.Formato != FormatoRPS::Constante)
            c.insert(QString::fromUtf8(k.Fonte), registro.mid(k.Inicio - 1, k.Largura).trimmed());
    return c;
}

// An empty text does not count as digits, so a blank amount is refused like one with letters.
bool digitos(const QString &s) { return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); }); }

// "000000000150075" at 2 places is "1500.75".
QString decimal(const QString &s, int casas)
{
    // The last casas characters are the decimals and the rest is the whole part, with its leading
    // zeros dropped down to one digit: "000000000000075" at 2 places gives "0.75".
    QString inteira = s.left(s.size() - casas);
    while (inteira.size() > 1 && inteira.front() == u'0')
        inteira.remove(0, 1);
    // Reached when the text has exactly as many digits as decimal places: "75" at 2 places becomes
    // "0.75", not ".75".
    if (inteira.isEmpty())
        inteira = QStringLiteral("0");
    return inteira + u'.' + s.right(casas);
}

// Builds the XML by plain appending and keeps no stack of open elements, so the caller must pair
// each Abrir with a Fechar in reverse order. Element values are escaped; names and attribute texts
// go in as given, and an attribute text must bring its own leading space.
class Escritor {
public:
    void Abrir(const char *nome, const QString &atributos = {}) { xml_ += u'<' + QLatin1String(nome) + atributos + u'>'; }
    void Fechar(const char *nome) { xml_ += QStringLiteral("</") + QLatin1String(nome) + u'>'; }
    // an optional element without value is left out
    void Elemento(const char *nome, const QString &valor, bool obrigatorio = true)
    {
        // A mandatory element without value is still written, as an empty pair of tags.
        if (valor.isEmpty() && !obrigatorio)
            return;
        Abrir(nome);
        xml_ += nfe::LinhasXml::Escapar(valor);
        Fechar(nome);
    }
    QString Texto() const { return xml_; }

private:
    QString xml_;
};

} // namespace

ResultadoDoLote MontarLoteAbrasf(const QString &registro, qint64 numeroLote)
{
    ResultadoDoLote r;
    // All later reads go by position, so a record one character short or long would shift fields
    // into their neighbours.
    if (registro.size() != kTamanhoDoRPS) {
        r.Recusa = QString::fromUtf8("O RPS tem %1 caracteres em vez de %2").arg(registro.size()).arg(kTamanhoDoRPS);
        return r;
    }
    const QHash<QString, QString> c = camposDoRegistro(registro);
    // This has to come before any call of decimal, which only cuts the text and would let letters
    // through into an amount.
    for (const CampoRPS &k : CamposDoRPS())
        if ((k.Formato == FormatoRPS::Dinheiro || k.Formato == FormatoRPS::Aliquota || k.Formato == FormatoRPS::Zeros) &&
            !digitos(c.value(QString::fromUtf8(k.Fonte)))) {
            r.Recusa = QString::fromUtf8("O campo %1 do RPS não é um número").arg(QString::fromUtf8(k.Fonte));
            return r;
        }
    const auto v = [&c](const char *nome) { return c.value(QString::fromUtf8(nome)); };
    const auto dinheiro = [&](const char *nome) { return decimal(v(nome), 2); };
    // "000000000000123" becomes "123", used both in the RPS identifier and in Numero; a number
    // made of zeros keeps one "0".
    QString numero = v("Numero");
    while (numero.size() > 1 && numero.front() == u'0')
        numero.remove(0, 1);

    Escritor x;
    x.Abrir("EnviarLoteRpsEnvio", QStringLiteral(" xmlns=\"%1\"").arg(QLatin1String(kNamespaceAbrasf)));
    x.Abrir("LoteRps", QStringLiteral(" Id=\"lote%1\"").arg(numeroLote));
    x.Elemento("NumeroLote", QString::number(numeroLote));
    x.Elemento("Cnpj", v("CnpjPrestador"));
    x.Elemento("InscricaoMunicipal", v("InscricaoMunicipalPrestador"));
    x.Elemento("QuantidadeRps", QStringLiteral("1"));
    x.Abrir("ListaRps");
    x.Abrir("Rps");
    x.Abrir("InfRps", QStringLiteral(" Id=\"rps%1\"").arg(numero));
    x.Abrir("IdentificacaoRps");
    x.Elemento("Numero", numero);
    x.Elemento("Serie", v("Serie"));
    // Taken by position, not from the map: index 20 is the record's 21st character.
    x.Elemento("Tipo", registro.mid(20, 1));
    x.Fechar("IdentificacaoRps");
    x.Elemento("DataEmissao", v("DataEmissao"));
    x.Elemento("NaturezaOperacao", v("NaturezaOperacao"));
    x.Elemento("RegimeEspecialTributacao", v("RegimeEspecialTributario"), false);
    x.Elemento("OptanteSimplesNacional", v("OptanteSimplesNacional"));
    x.Elemento("IncentivadorCultural", v("IncentivadorCultural"));
    x.Elemento("Status", registro.mid(44, 1));
    x.Abrir("Servico");
    x.Abrir("Valores");
    // Each pair is the element's name and the record field's name. They are kept apart because the
    // map's keys are case-sensitive and ValorIr is read from ValorIR.
    for (const auto &[elemento, campo] : {std::pair{"ValorServicos", "ValorServicos"}, {"ValorDeducoes", "ValorDeducoes"}, {"ValorPis", "ValorPis"},
                                          {"ValorCofins", "ValorCofins"}, {"ValorInss", "ValorInss"}, {"ValorIr", "ValorIR"},
                                          {"ValorCsll", "ValorCsll"}})
        x.Elemento(elemento, dinheiro(campo));
    x.Elemento("IssRetido", v("IssRetido"));
    x.Elemento("ValorIss", dinheiro("ValorIss"));
    x.Elemento("ValorIssRetido", dinheiro("ValorIssRetido"));
    // Characters 203 to 217 of the record, 15 digits with the last two as decimals.
    x.Elemento("OutrasRetencoes", decimal(registro.mid(202, 15), 2));
    x.Elemento("BaseCalculo", dinheiro("BaseCalculo"));
    // the layout's rate is a fraction: 2 % is 0.0200
    const QString aliquota = v("Aliquota");
    // With four decimals, the digits "020000" read as "2.0000", and divided by 100 they are
    // written as "0.0200".
    x.Elemento("Aliquota", nfe::Decimal::Dividir(nfe::Decimal::DeTexto(decimal(aliquota, 4)), nfe::Decimal::DeTexto(u"100"), 4).Texto(4));
    x.Elemento("ValorLiquidoNfse", dinheiro("ValorLiquidoNfse"));
    x.Elemento("DescontoIncondicionado", dinheiro("DescontoIncondicionado"));
    x.Elemento("DescontoCondicionado", dinheiro("DescontoCondicionado"));
    x.Fechar("Valores");
    x.Elemento("ItemListaServico", v("ItemListaServico"));
    x.Elemento("CodigoCnae", v("CodigoCnae") == u"0" ? QString() : v("CodigoCnae"), false);
    x.Elemento("CodigoTributacaoMunicipio", v("CodigoTributacaoMunicipio"), false);
    x.Elemento("Discriminacao", v("Discriminacao"));
    x.Elemento("CodigoMunicipio", v("CodigoMunicipioIncidencia"));
    x.Fechar("Servico");
    x.Abrir("Prestador");
    x.Elemento("Cnpj", v("CnpjPrestador"));
    x.Elemento("InscricaoMunicipal", v("InscricaoMunicipalPrestador"), false);
    x.Fechar("Prestador");
    x.Abrir("Tomador");
    const QString cpf = v("CpfTomador"), cnpj = v("CnpjTomador");
    // The identification is opened when at least one of its three values exists, which avoids an
    // empty block for an unidentified customer.
    if (!cpf.isEmpty() || !cnpj.isEmpty() || !v("InscricaoMunicipalTomador").isEmpty()) {
        x.Abrir("IdentificacaoTomador");
        if (!cpf.isEmpty() || !cnpj.isEmpty()) {
            x.Abrir("CpfCnpj");
            // Just one of the two documents is written, and the CNPJ wins when both are filled.
            x.Elemento(cnpj.isEmpty() ? "Cpf" : "Cnpj", cnpj.isEmpty() ? cpf : cnpj);
            x.Fechar("CpfCnpj");
        }
        x.Elemento("InscricaoMunicipal", v("InscricaoMunicipalTomador"), false);
        x.Fechar("IdentificacaoTomador");
    }
    x.Elemento("RazaoSocial", v("RazaosocialTomador"), false);
    // The street decides for the whole block: without it the number, district, city and postal
    // code are left out even when filled.
    if (!v("Endereco").isEmpty()) {
        x.Abrir("Endereco");
        x.Elemento("Endereco", v("Endereco"));
        x.Elemento("Numero", v("NumeroEndereco"), false);
        x.Elemento("Complemento", v("ComplementoEndereco"), false);
        x.Elemento("Bairro", v("Bairro"), false);
        // A city code of seven zeros means no city here and is turned into an empty text, so that
        // the optional element disappears.
        x.Elemento("CodigoMunicipio", v("CodigoMunicipioTomador") == u"0000000" ? QString() : v("CodigoMunicipioTomador"), false);
        x.Elemento("Uf", v("UF"), false);
        x.Elemento("Cep", v("CEP"), false);
        x.Fechar("Endereco");
    }
    if (!v("TelefoneTomador").isEmpty() || !v("EmailTomador").isEmpty()) {
        x.Abrir("Contato");
        x.Elemento("Telefone", v("TelefoneTomador"), false);
        x.Elemento("Email", v("EmailTomador"), false);
        x.Fechar("Contato");
    }
    x.Fechar("Tomador");
    x.Fechar("InfRps");
    x.Fechar("Rps");
    x.Fechar("ListaRps");
    x.Fechar("LoteRps");
    x.Fechar("EnviarLoteRpsEnvio");
    r.Xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + x.Texto().toUtf8() + "\r\n";
    return r;
}

} // namespace nfsenacional::municipal
