/*
 * Writes the XML of a DPS from one document row and its items. The constexpr tables describe the
 * elements; they are flattened once into a Plano that gives each value a place, and from then on
 * the values are handled by place. MontarXmlDPS loads the row into Valores, forms the Id, lays
 * over it the figures worked out from the items and the defaults, and lets escrever walk the plan
 * into a Saida buffer. The Id must be formed before the text, since it goes into the infDPS start
 * tag. A refusal leaves both Id and Texto empty.
 */
#include "NFSENacional/xml/ConstrutorDPS.h"

#include "nfe/xml/ConstrutorNfe.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace nfsenacional {

namespace {

using E = ElementoDPS;

// In each entry come the tag, the column (null for a group), whether it is required, and the
// children. The order of entries is the order in the XML. A child table stands before its parent
// because the parent refers to it.
constexpr std::array kRegTrib{E{"opSimpNac", "opSimpNac", true}, E{"regApTribSN", "regApTribSN"}, E{"regEspTrib", "regEspTrib", true}};
// CNPJ and CPF are both optional in the table; it is idDps that refuses a provider with neither.
constexpr std::array kPrest{E{"CNPJ", "CNPJPrest"}, E{"CPF", "CPFPrest"}, E{"IM", "IMPrest"},
                            E{"fone", "fonePrest"}, E{"email", "emailPrest"}, E{"regTrib", nullptr, true, kRegTrib}};
constexpr std::array kEndNac{E{"cMun", "cMunToma", true}, E{"CEP", "CEPToma", true}};
constexpr std::array kEnd{E{"endNac", nullptr, true, kEndNac}, E{"xLgr", "xLgrToma", true}, E{"nro", "nroToma", true},
                          E{"xCpl", "xCplToma"}, E{"xBairro", "xBairroToma", true}};
// The address may be absent as a whole, but one filled column makes its required ones due: with
// only xCplToma set, the refusal names infDPS/toma/end/endNac/cMun.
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

// True for an empty text, so callers that need a value test the size as well.
bool soDigitos(const QString &s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isDigit(); });
}

// Drops punctuation, so "123.456" gives "123456". A text that is already all digits is returned as
// it is.
QString apenasDigitos(const QString &s)
{
    if (soDigitos(s))
        return s;
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

// Fills but does not cut: "25" at width 5 is "00025", while a longer text comes back unchanged.
// The caller checks the length first.
QString esquerda(const QString &digitos, int largura) { return digitos.rightJustified(largura, u'0'); }

// Checks the parts in order and stops at the first that does not fit, with an empty result and the
// reason in `recusa`. The widths 3 + 7 + 1 + 14 + 5 + 15 give 45 characters, the size ConsultarDPS
// tests.
QString idDps(const QString &cidade, const QString &cnpjPrest, const QString &cpfPrest, const QString &serie, const QString &numero, QString *recusa)
{
    auto recusar = [&](const QString &motivo) {
        if (recusa)
            *recusa = motivo;
        return QString();
    };
    if (cidade.size() != 7 || !soDigitos(cidade))
        return recusar(QStringLiteral("O código IBGE do município emissor deve ter 7 dígitos"));
    const QString cnpj = apenasDigitos(cnpjPrest), cpf = apenasDigitos(cpfPrest);
    QString tipo, inscricao;
    if (cnpj.size() == 14) {
        tipo = QStringLiteral("2");
        inscricao = cnpj;
    } else if (cnpj.isEmpty() && cpf.size() == 11) {
        // A CPF counts only when the CNPJ has no digits at all: a CNPJ of the wrong length is
        // refused even beside a good CPF. The 11 digits get three zeros in front to fill the 14
        // places.
        tipo = QStringLiteral("1");
        inscricao = esquerda(cpf, 14);
    } else
        return recusar(QStringLiteral("O prestador deve ter CNPJ de 14 ou CPF de 11 dígitos"));
    if (serie.isEmpty() || serie.size() > 5 || !soDigitos(serie))
        return recusar(QStringLiteral("A série da DPS deve ter de 1 a 5 dígitos"));
    // The size is tested before the conversion, so at most 15 digits reach toLongLong and the
    // number cannot overflow. The last test catches "000", which is made of digits but is zero.
    if (numero.isEmpty() || numero.size() > 15 || !soDigitos(numero) || numero.toLongLong() == 0)
        return recusar(QStringLiteral("O número da DPS deve ter de 1 a 15 dígitos e não ser zero"));
    // Series "1" and number "25" end the Id with "00001" and "000000000000025".
    return QStringLiteral("DPS") + cidade + tipo + inscricao + esquerda(serie, 5) + esquerda(numero, 15);
}

// The element tables laid out once in writing order: each element's tags, a value's place among
// the values, a group's values and the end of its descendants.
struct No {
    // Points into the constexpr tables, which last as long as the program.
    const ElementoDPS *Elemento;
    QByteArray Abre, Fecha;
    int Valor = -1;              // an element with a value: its place
    int Primeiro = 0, Ultimo = 0; // a group: its values' places, [Primeiro, Ultimo)
    size_t Fim = 0;              // the node after its descendants
};

// Nos holds the tree depth first, each group directly before its descendants, so a walk needs only
// indexes.
struct Plano {
    std::vector<No> Nos;
    std::vector<nfe::Registro::Nome> Colunas; // by the values' places, each folded once
    // The place of the value of `coluna`; the tables hold each column once.
    int Lugar(const char *coluna) const
    {
        // A linear search that ignores case, meant for places that are looked up once and kept. A
        // name in no table gives -1, which is no valid place, so ask only for columns the tables
        // have.
        for (size_t i = 0; i < Colunas.size(); ++i)
            if (qstricmp(Colunas[i].Texto(), coluna) == 0)
                return int(i);
        return -1;
    }
};

// Adds the element, then its descendants, and closes the ranges afterwards. In kInfDPS eight
// values come before prest, so prest is node 8 with values [8, 16), its regTrib has [13, 16), and
// both end at node 18.
void planejar(const ElementoDPS &e, Plano &p)
{
    // The index is kept instead of a reference because the recursive calls push into Nos and may
    // move its nodes.
    const size_t i = p.Nos.size();
    p.Nos.push_back({&e, QByteArray("<") + e.Tag + '>', QByteArray("</") + e.Tag + '>'});
    if (e.Coluna) {
        p.Nos[i].Valor = int(p.Colunas.size());
        p.Colunas.emplace_back(e.Coluna);
    } else {
        p.Nos[i].Primeiro = int(p.Colunas.size());
        for (const auto &f : e.Filhos)
            planejar(f, p);
        p.Nos[i].Ultimo = int(p.Colunas.size());
    }
    p.Nos[i].Fim = p.Nos.size();
}

const Plano &plano()
{
    // Built at the first call, once even with several threads, and only read after that.
    static const Plano p = [] {
        Plano x;
        for (const auto &e : kInfDPS)
            planejar(e, x);
        return x;
    }();
    return p;
}

// The text written straight as UTF-8: tags are ASCII; a value escaped (& < > ") with its control
// characters as one blank a run, as the element texts of the notes are.
class Saida {
public:
    // The buffer starts uninitialised; only its first n_ bytes mean anything.
    Saida() : b_(4096, Qt::Uninitialized) {}
    void Bytes(const QByteArray &t) { Bytes(std::string_view(t.constData(), size_t(t.size()))); }
    void Bytes(std::string_view t) { std::memcpy(reservar(t.size()), t.data(), t.size()); }
    // Each turn takes a plain run, one character to escape, one control character or a run beyond
    // ASCII, so ordinary text is copied in long pieces.
    void Texto(QStringView v)
    {
        const qsizetype n = v.size();
        const QChar *d = v.data();
        // True while the last character seen was a control one: "a\r\nb" is written as "a b", with
        // a single blank.
        bool emControle = false;
        for (qsizetype i = 0; i < n;) {
            // printable ASCII that needs no escape, copied as one run
            qsizetype fim = i;
            while (fim < n && simples(d[fim].unicode()))
                ++fim;
            if (fim > i) {
                char *b = reservar(size_t(fim - i));
                for (qsizetype k = i; k < fim; ++k)
                    *b++ = char(d[k].unicode());
                emControle = false;
                i = fim;
                if (i == n)
                    break;
            }
            // The plain run stopped at this character, so within this range it is one of those to
            // escape: "a<b" gives "a&lt;b".
            const char16_t u = d[i].unicode();
            if (u >= 0x20 && u < 0x7f) {
                emControle = false;
                switch (u) {
                case u'&': Bytes(std::string_view("&amp;")); break;
                case u'<': Bytes(std::string_view("&lt;")); break;
                case u'>': Bytes(std::string_view("&gt;")); break;
                case u'"': Bytes(std::string_view("&quot;")); break;
                default: *reservar(1) = char(u);
                }
                ++i;
                continue;
            }
            if (controle(d[i])) {
                if (!emControle)
                    *reservar(1) = ' ';
                emControle = true;
                ++i;
                continue;
            }
            emControle = false;
            // a run beyond ASCII, encoded at once (a surrogate pair never splits)
            qsizetype f = i + 1;
            while (f < n && d[f].unicode() >= 0x80 && !controle(d[f]))
                ++f;
            Bytes(v.sliced(i, f - i).toUtf8());
            i = f;
        }
    }
    qsizetype Tamanho() const { return n_; }
    // Only moves the end back; the bytes beyond it are overwritten by the next write.
    void Cortar(qsizetype n) { n_ = n; }
    // Moves the buffer out, so it is called on an object that is given up, as the last step.
    QByteArray Final() &&
    {
        b_.truncate(n_);
        return std::move(b_);
    }

private:
    static bool simples(char16_t u) { return u >= 0x20 && u < 0x7f && u != u'&' && u != u'<' && u != u'>' && u != u'"'; }
    // From 0x7f up the category decides, which takes in DEL and the controls from 0x80 to 0x9f.
    static bool controle(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.category() == QChar::Other_Control); }
    // Grows to double the size or to what is needed, whichever is larger. The pointer holds only
    // until the next call, as a resize may move the buffer.
    char *reservar(size_t k)
    {
        if (size_t(n_) + k > size_t(b_.size()))
            b_.resize(std::max(b_.size() * 2, n_ + qsizetype(k)));
        char *p = b_.data() + n_;
        n_ += qsizetype(k);
        return p;
    }
    QByteArray b_; // its first n_ bytes written
    qsizetype n_ = 0;
};

// The values of one DPS by their places: the document's row with what the builder works out
// laid over it.
struct Valores {
    // A change to a text leaves its view pointing at the old one, so the two are always set
    // together. 48 is the room held without allocating, not a limit.
    QVarLengthArray<QString, 48> Textos; // holds what the views point into
    QVarLengthArray<QStringView, 48> Aparados;
};

// The tags above an element, spelled out only for a refusal.
struct Caminho {
    const char *Tag;
    const Caminho *Acima;
    // Joined from the outermost tag inwards, such as "infDPS/toma/end/". The links live on the
    // stack of the recursive calls, so a DPS without refusal builds no path at all.
    QString Texto() const { return (Acima ? Acima->Texto() : QString()) + QString::fromLatin1(Tag) + u'/'; }
};

// Writes the node `i` into `saida`; false when it wrote nothing. A required value missing is a
// refusal, except inside an optional group that has nothing at all. A group is written in place
// and cut off again when its children gave nothing.
bool escrever(const Plano &p, size_t i, const Valores &valores, Saida &saida, const Caminho &acima)
{
    const No &no = p.Nos[i];
    const ElementoDPS &e = *no.Elemento;
    if (no.Valor >= 0) {
        // The trimmed view is tested and written, so a value of blanks counts as missing.
        const QStringView v = valores.Aparados[no.Valor];
        if (v.isEmpty()) {
            if (e.Obrigatorio)
                throw nfe::RecusaDoXml(QStringLiteral("Falta o valor de %1").arg(acima.Texto() + QLatin1StringView(e.Tag)));
            return false;
        }
        saida.Bytes(no.Abre);
        saida.Texto(v);
        saida.Bytes(no.Fecha);
        return true;
    }
    // Looks at all values below the group, nested ones included, before any child is visited.
    // Without this an absent taker would be refused for its missing xNome.
    if (!e.Obrigatorio &&
        std::all_of(valores.Aparados.begin() + no.Primeiro, valores.Aparados.begin() + no.Ultimo, [](QStringView v) { return v.isEmpty(); }))
        return false;
    const qsizetype inicio = saida.Tamanho();
    saida.Bytes(no.Abre);
    const qsizetype conteudo = saida.Tamanho();
    const Caminho aqui{e.Tag, &acima};
    // Stepping by Fim visits direct children only; each call deals with its own descendants. The
    // results are not needed, since the size of the output shows whether anything was written.
    for (size_t f = i + 1; f < no.Fim; f = p.Nos[f].Fim)
        escrever(p, f, valores, saida, aqui);
    // Reached when all children were optional and empty. The start tag is taken back so that no
    // empty element remains, and for a required group the lack is a refusal.
    if (saida.Tamanho() == conteudo) {
        saida.Cortar(inicio);
        if (e.Obrigatorio)
            throw nfe::RecusaDoXml(QStringLiteral("Falta o grupo %1").arg(acima.Texto() + QLatin1StringView(e.Tag)));
        return false;
    }
    saida.Bytes(no.Fecha);
    return true;
}

} // namespace

std::span<const ElementoDPS> ElementosDoInfDPS() { return kInfDPS; }

QString GerarIdDPS(const nfe::Registro &m, QString *recusa)
{
    // Reads the same five columns as MontarXmlDPS and ends in the same idDps, so the Id given
    // alone and the Id inside the XML agree for the same row.
    return idDps(texto(m, "cLocEmi"), texto(m, "CNPJPrest"), texto(m, "CPFPrest"), texto(m, "serie"), texto(m, "nDPS"), recusa);
}

// Needs no escaping for an Id from idDps, which is "DPS" and digits.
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
    const Plano &p = plano();
    // every column read once, by its place
    Valores valores;
    valores.Textos.resize(qsizetype(p.Colunas.size()));
    for (size_t i = 0; i < p.Colunas.size(); ++i)
        if (const QVariant *x = m.Achar(p.Colunas[i]))
            valores.Textos[qsizetype(i)] = nfe::Registro::TextoDoValor(*x);
    // The views are taken only after all texts are in place, because they point into them.
    valores.Aparados.resize(valores.Textos.size());
    for (qsizetype i = 0; i < valores.Textos.size(); ++i)
        valores.Aparados[i] = nfe::Aparado(valores.Textos[i]);
    // the places of the values the builder reads or works out, found once
    static const struct {
        int cLocEmi, CNPJPrest, CPFPrest, serie, nDPS, vServ, xDescServ, pAliq, tpRetISSQN;
        std::array<std::pair<int, QString>, 4> Padroes;
    } l{p.Lugar("cLocEmi"), p.Lugar("CNPJPrest"), p.Lugar("CPFPrest"), p.Lugar("serie"), p.Lugar("nDPS"), p.Lugar("vServ"),
        p.Lugar("xDescServ"), p.Lugar("pAliq"), p.Lugar("tpRetISSQN"),
        {std::pair{p.Lugar("tribISSQN"), QStringLiteral("1")}, std::pair{p.Lugar("indTotTrib"), QStringLiteral("0")},
         std::pair{p.Lugar("tpEmit"), QStringLiteral("1")}, std::pair{p.Lugar("verAplic"), QStringLiteral("Tessela")}}};
    // The text is replaced first and its view renewed after, since the old view points into the
    // text being dropped.
    const auto definir = [&](int i, QString valor) {
        valores.Textos[i] = std::move(valor);
        valores.Aparados[i] = nfe::Aparado(valores.Textos[i]);
    };
    const auto valor = [&](int i) { return valores.Aparados[i].toString(); };
    // An empty Id leaves its reason in r.Recusa. None of these five values is changed further
    // down, so the Id still matches the elements written later.
    r.Id = idDps(valor(l.cLocEmi), valor(l.CNPJPrest), valor(l.CPFPrest), valor(l.serie), valor(l.nDPS), &r.Recusa);
    if (r.Id.isEmpty())
        return r;

    // What the builder works out from the items: the service's total and description, the rate
    // as the ISS over its base, and whether the taker withholds it.
    const nfe::Decimal zero = nfe::Decimal::DeTexto(u"0");
    static const nfe::Registro::Nome kValor("Valor"), kBaseCalculo("BaseCalculo"), kValorIss("ValorIss"), kDescricao("Descricao");
    nfe::Decimal total = zero, base = zero, iss = zero;
    QStringList descricoes;
    for (const auto &item : documento.Itens) {
        auto numero = [&](const nfe::Registro::Nome &coluna) {
            const QVariant *x = item.Achar(coluna);
            // A missing or null amount counts as zero; one that is there but is not a number
            // refuses the whole DPS, not just the item.
            const nfe::Decimal d = x && x->isValid() && !x->isNull() ? nfe::Decimal::DeVariant(*x) : zero;
            if (!d.Valido())
                throw nfe::RecusaDoXml(QStringLiteral("O valor %1 de um item não é um número").arg(QLatin1StringView(coluna.Texto())));
            return d;
        };
        try {
            total = total + numero(kValor);
            base = base + numero(kBaseCalculo);
            iss = iss + numero(kValorIss);
        } catch (const nfe::RecusaDoXml &e) {
            r.Recusa = e.Mensagem();
            // The Id was already set above, and a refused result must not carry one.
            r.Id.clear();
            return r;
        }
        const QVariant *x = item.Achar(kDescricao);
        // Blank descriptions are skipped so that the join leaves no stray "; ". If all are blank,
        // xDescServ stays empty and, being required, is refused when written.
        if (const QString d = x ? nfe::Aparar(nfe::Registro::TextoDoValor(*x)) : QString(); !d.isEmpty())
            descricoes << d;
    }
    // From here the worked out values replace whatever the row had in these columns.
    definir(l.vServ, total.Texto(2));
    definir(l.xDescServ, descricoes.join(QStringLiteral("; ")));
    // An ISS of 50 over a base of 1000 gives 50 * 100 / 1000 = "5.00". Multiplying first keeps the
    // rounding to the one division. A base that is not positive leaves the rate empty, and the
    // optional pAliq is then not written.
    definir(l.pAliq, base.Positivo() ? nfe::Decimal::Dividir(iss * nfe::Decimal::DeTexto(u"100"), base, 2).Texto(2) : QString());
    // IssRetido is in no table and so has no place; it is read from the row directly. "S" or "s"
    // gives "2", anything else, also a missing column, gives "1".
    definir(l.tpRetISSQN, texto(m, "IssRetido").compare(u"S", Qt::CaseInsensitive) == 0 ? QStringLiteral("2") : QStringLiteral("1"));
    // A default only fills a gap: a value the row brings is kept.
    for (const auto &[lugar, padrao] : l.Padroes)
        if (valores.Aparados[lugar].isEmpty())
            definir(lugar, padrao);

    Saida saida;
    // CorpoDaDPS compares this opening with its own copy, so the quotes, the blanks and the CR LF
    // must stay the same in both.
    saida.Bytes(std::string_view("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DPS xmlns=\""));
    saida.Texto(namespaceDps);
    saida.Bytes(std::string_view("\" versao=\""));
    saida.Bytes(std::string_view(kVersaoDPS));
    saida.Bytes(std::string_view("\">"));
    saida.Bytes(TagInfDPS(r.Id).toUtf8());
    try {
        // Only names the root in refusals. The infDPS tag is not in the tables: it is written
        // above with the Id and closed below.
        const Caminho raiz{"infDPS", nullptr};
        for (size_t i = 0; i < p.Nos.size(); i = p.Nos[i].Fim)
            escrever(p, i, valores, saida, raiz);
    } catch (const nfe::RecusaDoXml &e) {
        // What was written so far is dropped with `saida`, and r.Texto stays empty.
        r.Recusa = e.Mensagem();
        r.Id.clear();
        return r;
    }
    saida.Bytes(std::string_view("</infDPS></DPS>\r\n"));
    r.Texto = std::move(saida).Final();
    return r;
}

} // namespace nfsenacional
