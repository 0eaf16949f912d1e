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

// A column the row may lack: empty. Found by the name as written, without making a text of it.
QString texto(const nfe::Registro &r, const char *coluna)
{
    const QVariant *x = r.Achar(coluna);
    return x ? nfe::Aparar(nfe::Registro::TextoDoValor(*x)) : QString();
}

// The document's row with the values the builder works out laid over it, without copying the row.
struct Valores {
    const nfe::Registro &Documento;
    std::array<std::pair<const char *, QString>, 8> Calculados{};
    size_t Quantos = 0;
    void Definir(const char *coluna, QString valor) { Calculados[Quantos++] = {coluna, std::move(valor)}; }
};

QString texto(const Valores &v, const char *coluna)
{
    for (size_t i = 0; i < v.Quantos; ++i)
        if (qstricmp(v.Calculados[i].first, coluna) == 0)
            return nfe::Aparar(v.Calculados[i].second);
    return texto(v.Documento, coluna);
}

QString apenasDigitos(const QString &s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

bool temValor(const ElementoDPS &e, const Valores &valores)
{
    if (e.Coluna)
        return !texto(valores, e.Coluna).isEmpty();
    for (const auto &f : e.Filhos)
        if (temValor(f, valores))
            return true;
    return false;
}

// The tags above an element, spelled out only for a refusal.
struct Caminho {
    const char *Tag;
    const Caminho *Acima;
    QString Texto() const { return (Acima ? Acima->Texto() : QString()) + QString::fromLatin1(Tag) + u'/'; }
};

// Writes `e` into `saida`; false when it wrote nothing. A required value missing is a refusal,
// except inside an optional group that has nothing at all. A group is written in place and cut
// off again when its children gave nothing.
bool escrever(const ElementoDPS &e, const Valores &valores, QString &saida, const Caminho &acima)
{
    const QLatin1StringView tag(e.Tag);
    if (e.Coluna) {
        const QString v = texto(valores, e.Coluna);
        if (v.isEmpty()) {
            if (e.Obrigatorio)
                throw nfe::RecusaDoXml(QStringLiteral("Falta o valor de %1").arg(acima.Texto() + tag));
            return false;
        }
        saida.append(u'<').append(tag).append(u'>').append(nfe::LinhasXml::Escapar(v)).append(QLatin1StringView("</")).append(tag).append(u'>');
        return true;
    }
    if (!e.Obrigatorio && !temValor(e, valores))
        return false;
    const qsizetype inicio = saida.size();
    saida.append(u'<').append(tag).append(u'>');
    const qsizetype conteudo = saida.size();
    const Caminho aqui{e.Tag, &acima};
    for (const auto &f : e.Filhos)
        escrever(f, valores, saida, aqui);
    if (saida.size() == conteudo) {
        saida.truncate(inicio);
        if (e.Obrigatorio)
            throw nfe::RecusaDoXml(QStringLiteral("Falta o grupo %1").arg(acima.Texto() + tag));
        return false;
    }
    saida.append(QLatin1StringView("</")).append(tag).append(u'>');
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
    Valores valores{m};
    valores.Definir("vServ", total.Texto(2));
    valores.Definir("xDescServ", descricoes.join(QStringLiteral("; ")));
    valores.Definir("pAliq", base.Positivo() ? nfe::Decimal::Dividir(iss * nfe::Decimal::DeTexto(u"100"), base, 2).Texto(2) : QString());
    valores.Definir("tpRetISSQN", texto(m, "IssRetido").compare(u"S", Qt::CaseInsensitive) == 0 ? QStringLiteral("2") : QStringLiteral("1"));
    for (const auto &[coluna, padrao] : {std::pair{"tribISSQN", "1"}, std::pair{"indTotTrib", "0"}, std::pair{"tpEmit", "1"},
                                         std::pair{"verAplic", "Tessela"}})
        if (texto(m, coluna).isEmpty())
            valores.Definir(coluna, QString::fromLatin1(padrao));

    QString corpo;
    corpo.reserve(2048);
    try {
        const Caminho raiz{"infDPS", nullptr};
        for (const auto &e : kInfDPS)
            escrever(e, valores, corpo, raiz);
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
