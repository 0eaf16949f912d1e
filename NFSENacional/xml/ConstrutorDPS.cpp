#include "NFSENacional/xml/ConstrutorDPS.h"

#include "nfe/xml/ConstrutorNfe.h"

#include <array>

namespace nfsenacional {

namespace {

using E = ElementoDPS;

constexpr std::array kRegTrib{E{"opSimpNac", "opSimpNac", true}, E{"regApTribSN", "regApTribSN"}, E{"regEspTrib", "regEspTrib", true}};
constexpr std::array kPrest{E{"CNPJ", "CNPJPrest"}, E{"CPF", "CPFPrest"}, E{"IM", "IMPrest"},
                            E{"fone", "fonePrest"}, E{"email", "emailPrest"}, E{"regTrib", nullptr, true, kRegTrib}};
constexpr std::array kEndNac{E{"cMun", "cMunToma", true}, E{"CEP", "CEPToma", true}};
constexpr std::array kEnd{E{"endNac", nullptr, true, kEndNac}, E{"xLgr", "xLgrToma", true}, E{"nro", "nroToma", true},
                          E{"xCpl", "xCplToma"}, E{"xBairro", "xBairroToma", true}};
constexpr std::array kToma{E{"CNPJ", "CNPJToma"}, E{"CPF", "CPFToma"}, E{"IM", "IMToma"}, E{"xNome", "xNomeToma", true},
                           E{"end", nullptr, false, kEnd}, E{"fone", "foneToma"}, E{"email", "emailToma"}};
constexpr std::array kLocPrest{E{"cLocPrestacao", "cLocPrestacao", true}};
constexpr std::array kCServ{E{"cTribNac", "cTribNac", true}, E{"cTribMun", "cTribMun"}, E{"xDescServ", "xDescServ", true},
                            E{"cNBS", "cNBS"}};
constexpr std::array kServ{E{"locPrest", nullptr, true, kLocPrest}, E{"cServ", nullptr, true, kCServ}};
constexpr std::array kVServPrest{E{"vServ", "vServ", true}};
constexpr std::array kTribMun{E{"tribISSQN", "tribISSQN", true}, E{"tpRetISSQN", "tpRetISSQN", true}, E{"pAliq", "pAliq"}};
constexpr std::array kTotTrib{E{"indTotTrib", "indTotTrib", true}};
constexpr std::array kTrib{E{"tribMun", nullptr, true, kTribMun}, E{"totTrib", nullptr, true, kTotTrib}};
constexpr std::array kValores{E{"vServPrest", nullptr, true, kVServPrest}, E{"trib", nullptr, true, kTrib}};
constexpr std::array kInfComp{E{"xInfComp", "xInfComp"}};
constexpr std::array kInfDPS{E{"tpAmb", "tpAmb", true},   E{"dhEmi", "dhEmi", true},       E{"verAplic", "verAplic", true},
                             E{"serie", "serie", true},   E{"nDPS", "nDPS", true},         E{"dCompet", "dCompet", true},
                             E{"tpEmit", "tpEmit", true}, E{"cLocEmi", "cLocEmi", true},   E{"prest", nullptr, true, kPrest},
                             E{"toma", nullptr, false, kToma}, E{"serv", nullptr, true, kServ}, E{"valores", nullptr, true, kValores},
                             E{"infComp", nullptr, false, kInfComp}};

// A column the row may lack: empty.
QString texto(const nfe::Registro &r, const char *coluna)
{
    const QString c = QString::fromLatin1(coluna);
    return r.Tem(c) ? r.Texto(c) : QString();
}

QString apenasDigitos(const QString &s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

bool temValor(const ElementoDPS &e, const nfe::Registro &valores)
{
    if (e.Coluna)
        return !texto(valores, e.Coluna).isEmpty();
    for (const auto &f : e.Filhos)
        if (temValor(f, valores))
            return true;
    return false;
}

// Writes `e` into `saida`; false when it wrote nothing. A required value missing is a refusal,
// except inside an optional group that has nothing at all.
bool escrever(const ElementoDPS &e, const nfe::Registro &valores, QString &saida, const QString &caminho)
{
    const QString tag = QString::fromLatin1(e.Tag);
    if (e.Coluna) {
        const QString v = texto(valores, e.Coluna);
        if (v.isEmpty()) {
            if (e.Obrigatorio)
                throw nfe::RecusaDoXml(QStringLiteral("Falta o valor de %1").arg(caminho + tag));
            return false;
        }
        saida += u'<' + tag + u'>' + nfe::LinhasXml::Escapar(v) + QStringLiteral("</") + tag + u'>';
        return true;
    }
    if (!e.Obrigatorio && !temValor(e, valores))
        return false;
    QString filhos;
    for (const auto &f : e.Filhos)
        escrever(f, valores, filhos, caminho + tag + u'/');
    if (filhos.isEmpty()) {
        if (e.Obrigatorio)
            throw nfe::RecusaDoXml(QStringLiteral("Falta o grupo %1").arg(caminho + tag));
        return false;
    }
    saida += u'<' + tag + u'>' + filhos + QStringLiteral("</") + tag + u'>';
    return true;
}

QString esquerda(const QString &digitos, int largura) { return digitos.rightJustified(largura, u'0'); }

} // namespace

std::span<const ElementoDPS> ElementosDoInfDPS() { return kInfDPS; }

QString GerarIdDPS(const nfe::Registro &m, QString *recusa)
{
    auto recusar = [&](const QString &motivo) {
        if (recusa)
            *recusa = motivo;
        return QString();
    };
    const QString cidade = texto(m, "cLocEmi");
    if (cidade.size() != 7 || apenasDigitos(cidade) != cidade)
        return recusar(QStringLiteral("O código IBGE do município emissor deve ter 7 dígitos"));
    const QString cnpj = apenasDigitos(texto(m, "CNPJPrest")), cpf = apenasDigitos(texto(m, "CPFPrest"));
    QString tipo, inscricao;
    if (cnpj.size() == 14) {
        tipo = QStringLiteral("2");
        inscricao = cnpj;
    } else if (cnpj.isEmpty() && cpf.size() == 11) {
        tipo = QStringLiteral("1");
        inscricao = esquerda(cpf, 14);
    } else
        return recusar(QStringLiteral("O prestador deve ter CNPJ de 14 ou CPF de 11 dígitos"));
    const QString serie = texto(m, "serie"), numero = texto(m, "nDPS");
    if (serie.isEmpty() || serie.size() > 5 || apenasDigitos(serie) != serie)
        return recusar(QStringLiteral("A série da DPS deve ter de 1 a 5 dígitos"));
    if (numero.isEmpty() || numero.size() > 15 || apenasDigitos(numero) != numero || numero.toLongLong() == 0)
        return recusar(QStringLiteral("O número da DPS deve ter de 1 a 15 dígitos e não ser zero"));
    return QStringLiteral("DPS") + cidade + tipo + inscricao + esquerda(serie, 5) + esquerda(numero, 15);
}

QString TagInfDPS(const QString &idDps) { return QStringLiteral("<infDPS Id=\"") + idDps + QStringLiteral("\">"); }

ResultadoDPS MontarXmlDPS(const DocumentoDPS &documento, const QString &namespaceDps)
{
    ResultadoDPS r;
    if (!documento.Movimento) {
        r.Recusa = QStringLiteral("Documento não encontrado");
        return r;
    }
    if (documento.Itens.empty()) {
        r.Recusa = QStringLiteral("A nota de serviço não tem itens");
        return r;
    }
    const nfe::Registro &m = *documento.Movimento;
    r.Id = GerarIdDPS(m, &r.Recusa);
    if (r.Id.isEmpty())
        return r;

    // What the builder works out from the items: the service's total and description, the rate
    // as the ISS over its base, and whether the taker withholds it.
    nfe::Decimal total = nfe::Decimal::DeTexto(u"0"), base = total, iss = total;
    QStringList descricoes;
    for (const auto &item : documento.Itens) {
        auto numero = [&](const char *coluna) {
            const QString c = QString::fromLatin1(coluna);
            const nfe::Decimal d = item.Tem(c) && !item.Nulo(c) ? item.Numero(c) : nfe::Decimal::DeTexto(u"0");
            if (!d.Valido())
                throw nfe::RecusaDoXml(QStringLiteral("O valor %1 de um item não é um número").arg(c));
            return d;
        };
        try {
            total = total + numero("Valor");
            base = base + numero("BaseCalculo");
            iss = iss + numero("ValorIss");
        } catch (const nfe::RecusaDoXml &e) {
            r.Recusa = e.Mensagem();
            r.Id.clear();
            return r;
        }
        if (!texto(item, "Descricao").isEmpty())
            descricoes << texto(item, "Descricao");
    }
    nfe::Registro valores = m;
    valores.Definir(QStringLiteral("vServ"), total.Texto(2));
    valores.Definir(QStringLiteral("xDescServ"), descricoes.join(QStringLiteral("; ")));
    valores.Definir(QStringLiteral("pAliq"), base.Positivo() ? nfe::Decimal::Dividir(iss * nfe::Decimal::DeTexto(u"100"), base, 2).Texto(2)
                                                             : QString());
    valores.Definir(QStringLiteral("tpRetISSQN"), texto(m, "IssRetido").compare(u"S", Qt::CaseInsensitive) == 0
                                                      ? QStringLiteral("2")
                                                      : QStringLiteral("1"));
    if (texto(valores, "tribISSQN").isEmpty())
        valores.Definir(QStringLiteral("tribISSQN"), QStringLiteral("1"));
    if (texto(valores, "indTotTrib").isEmpty())
        valores.Definir(QStringLiteral("indTotTrib"), QStringLiteral("0"));
    if (texto(valores, "tpEmit").isEmpty())
        valores.Definir(QStringLiteral("tpEmit"), QStringLiteral("1"));
    if (texto(valores, "verAplic").isEmpty())
        valores.Definir(QStringLiteral("verAplic"), QStringLiteral("Tessela"));

    QString corpo;
    try {
        for (const auto &e : kInfDPS)
            escrever(e, valores, corpo, QStringLiteral("infDPS/"));
    } catch (const nfe::RecusaDoXml &e) {
        r.Recusa = e.Mensagem();
        r.Id.clear();
        return r;
    }
    const QString dps = QStringLiteral("<DPS xmlns=\"") + nfe::LinhasXml::Escapar(namespaceDps) + QStringLiteral("\" versao=\"") +
                        QString::fromLatin1(kVersaoDPS) + QStringLiteral("\">") + TagInfDPS(r.Id) + corpo +
                        QStringLiteral("</infDPS></DPS>");
    r.Texto = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") + dps.toUtf8() + "\r\n";
    return r;
}

} // namespace nfsenacional
