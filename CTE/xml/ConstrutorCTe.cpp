/*
 * Writes the unsigned XML of a CT-e from the document's rows. MontarXmlCTe forms the access key
 * first, since the Id attribute and the Fonte::Chave rows need it, then has Escrita write the
 * parts in order into a Saida, which only appends. Plain elements come from tables of rows, walked
 * by tabela and elemento; the service values, the taxes and the transport part have methods of
 * their own because they loop or choose. Whatever stops the work is raised as an exception and
 * becomes the result's Recusa, so the caller gets a whole text or none.
 */
#include "CTE/xml/ConstrutorCTe.h"

#include "CTE/xml/TabelasCTe.h"
#include "nfe/xml/ConstrutorNfe.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace cte {

namespace {

// Amounts up to this count as zero, for the service components and the instalments alike: "0.00"
// is left out, "0.01" is written.
constexpr double kTolerancia = 0.0000004;

// Carries a refusal from deep inside the writing up to MontarXmlCTe. It does not override what(),
// so the reader's message is only in `mensagem`.
class Recusa : public std::exception {
public:
    explicit Recusa(QString m) : mensagem(std::move(m)) {}
    QString mensagem;
};

// The column and text names of the tables are literals: each is made a text once, found again by
// its address.
const QString &L(const char *t)
{
    // One map per thread needs no lock, and unordered_map never moves its elements, so the
    // reference returned stays good while later names are added. A pointer to a temporary buffer
    // must not come here: its address could be reused for another text.
    thread_local std::unordered_map<const void *, QString> feitos;
    const auto it = feitos.find(t);
    if (it != feitos.end())
        return it->second;
    return feitos.emplace(t, QString::fromUtf8(t)).first->second;
}

// The text written straight as UTF-8 into one buffer: tags and fixed lines are ASCII, each value
// escaped (& < > ") with its control characters as one blank a run, as the notes' lines do.
class Saida {
public:
    Saida() : b_(8192, '\0') {}
    void Abrir(int brancos, std::string_view tag)
    {
        // The extra 4 bytes are "<", ">" and the line end. Each reservation must match what is
        // written exactly, as n_ moves on by the whole of it: one byte short would be overwritten
        // by the next piece, one too many would leave a NUL in the text. With 8 blanks and "ide"
        // it is 8 + 3 + 4 = 15.
        char *p = reservar(size_t(brancos) + tag.size() + 4);
        p = recuo(p, brancos);
        *p++ = '<';
        p = copiar(p, tag);
        p[0] = '>', p[1] = '\r', p[2] = '\n';
    }
    void Fechar(int brancos, std::string_view tag)
    {
        char *p = reservar(size_t(brancos) + tag.size() + 5);
        p = recuo(p, brancos);
        *p++ = '<';
        *p++ = '/';
        p = copiar(p, tag);
        p[0] = '>', p[1] = '\r', p[2] = '\n';
    }
    // Nothing is escaped here, nor in the tags; only Valor's content is, so text from the rows
    // must go through Valor.
    void Literal(std::string_view linha)
    {
        char *p = copiar(reservar(linha.size() + 2), linha);
        p[0] = '\r', p[1] = '\n';
    }
    void Valor(int brancos, std::string_view tag, QStringView valor)
    {
        char *p = reservar(size_t(brancos) + tag.size() + 2);
        p = recuo(p, brancos);
        *p++ = '<';
        p = copiar(p, tag);
        *p = '>';
        escapar(valor);
        // A new pointer is needed after escapar, which may have made the buffer grow and move.
        p = reservar(tag.size() + 5);
        *p++ = '<';
        *p++ = '/';
        p = copiar(p, tag);
        p[0] = '>', p[1] = '\r', p[2] = '\n';
    }
    // Only the first n_ bytes are text; the rest of the buffer is spare room.
    QByteArray Texto() const { return QByteArray(b_.data(), qsizetype(n_)); }

private:
    [[gnu::always_inline]] char *reservar(size_t k)
    {
        // Growing at least doubles the buffer, which keeps the copying low. The resize may move
        // it, so a pointer from an earlier call is good only until the next one.
        if (n_ + k > b_.size())
            b_.resize(std::max(b_.size() * 2, n_ + k));
        char *p = b_.data() + n_;
        n_ += k;
        return p;
    }
    [[gnu::always_inline]] static char *recuo(char *p, int brancos)
    {
        std::memset(p, ' ', size_t(brancos));
        return p + brancos;
    }
    [[gnu::always_inline]] static char *copiar(char *p, std::string_view t)
    {
        std::memcpy(p, t.data(), t.size());
        return p + t.size();
    }
    void texto(std::string_view t) { copiar(reservar(t.size()), t); }

    [[gnu::always_inline]] static bool controle(QChar c)
    {
        const char16_t u = c.unicode();
        // ASCII is settled by two comparisons; the slower category lookup is left for the rest,
        // where it finds the controls U+0080 to U+009F.
        if (u < 0x80)
            return u < 0x20 || u == 0x7f;
        return c.category() == QChar::Other_Control;
    }

    void escapar(QStringView v)
    {
        // most values are plain ASCII: copied straight
        const qsizetype n0 = v.size();
        const QChar *d = v.data();
        qsizetype simples = 0;
        // Stops at the first character that needs care; a value with none returns below without
        // entering the slower loop.
        while (simples < n0) {
            const char16_t u = d[simples].unicode();
            if (u < 0x20 || u >= 0x7f || u == u'&' || u == u'<' || u == u'>' || u == u'"')
                break;
            ++simples;
        }
        if (simples) {
            char *p = reservar(size_t(simples));
            for (qsizetype i = 0; i < simples; ++i)
                p[i] = char(d[i].unicode());
            if (simples == n0)
                return;
            v = v.sliced(simples);
        }
        // Tells whether the last character was a control, so a run gives one blank: "A&", a line
        // feed, a tab and "B" come out as "A&amp;amp; B".
        bool emControle = false;
        const qsizetype n = v.size();
        for (qsizetype i = 0; i < n;) {
            const QChar c = v[i];
            if (controle(c)) {
                if (!emControle)
                    texto(" ");
                emControle = true;
                ++i;
                continue;
            }
            emControle = false;
            if (c.unicode() < 0x80) {
                switch (c.unicode()) {
                case u'&': texto("&amp;"); break;
                case u'<': texto("&lt;"); break;
                case u'>': texto("&gt;"); break;
                case u'"': texto("&quot;"); break;
                default: *reservar(1) = char(c.unicode());
                }
                ++i;
                continue;
            }
            // a run beyond ASCII, encoded at once (a surrogate pair never splits)
            qsizetype f = i + 1;
            while (f < n && v[f].unicode() >= 0x80 && !controle(v[f]))
                ++f;
            const QByteArray utf8 = v.sliced(i, f - i).toUtf8();
            texto(std::string_view(utf8.constData(), size_t(utf8.size())));
            i = f;
        }
    }

    std::string b_; // its first n_ bytes written
    size_t n_ = 0;
};

// A CST group's elements, each its tag and the column of the same name, split once.
struct ElementoDoIcms {
    std::string Tag;
    QString Coluna;
};

const std::vector<ElementoDoIcms> &ElementosDoGrupo(const GrupoDoCst &g)
{
    // Keyed by the group's address, so the group must live as long as the thread's map, as an
    // entry of a fixed table does.
    thread_local std::unordered_map<const GrupoDoCst *, std::vector<ElementoDoIcms>> feitos;
    auto it = feitos.find(&g);
    if (it == feitos.end()) {
        std::vector<ElementoDoIcms> l;
        // The list is split at each single blank; two in a row would make an element with an empty
        // tag.
        for (const QByteArray &t : QByteArray(g.Elementos).split(' '))
            l.push_back({t.toStdString(), QString::fromLatin1(t)});
        it = feitos.emplace(&g, std::move(l)).first;
    }
    return it->second;
}

// The writing of one document. It holds references, so the row, the key and the request must
// outlive it. As Saida cannot take anything back, a group's condition has to be tested before its
// tag is opened.
struct Escrita {
    const nfe::Registro &m;
    const ChaveCTe &chave;
    const PedidoDeXmlCTe &pedido;
    Saida xml;
    bool homologacao = false;

    // Level 1 is infCte with 4 blanks, so the groups inside it start at level 2 with 8.
    static int brancos(int nivel) { return nivel * 4; }

    void valor(int nivel, std::string_view tag, QStringView v) { xml.Valor(brancos(nivel), tag, v); }

    // One row of a table, `uf` the party's state column for the abroad sources.
    void elemento(int nivel, const ElementoCTe &e, const char *uf)
    {
        const char *coluna = e.Coluna;
        const char *nome = e.Elemento;
        // `texto` only views characters held elsewhere, mostly in `bruto`, which is therefore
        // declared outside the switch and must not change before valor has written it.
        QString bruto;
        QStringView texto;
        switch (e.De) {
        case Fonte::Constante:
            bruto = L(coluna);
            texto = bruto;
            break;
        case Fonte::Chave:
            // Any column name other than cCT and cDV gives the emission type.
            bruto = qstrcmp(coluna, "cCT") == 0 ? chave.cCT : qstrcmp(coluna, "cDV") == 0 ? QString::number(chave.cDV) : pedido.TipoEmissao;
            texto = bruto;
            break;
        case Fonte::MunicipioExterior:
        case Fonte::NomeDoExterior:
            // The party's state decides: "EX" puts a fixed code or name in place of the column,
            // any other state falls through to the column itself. Tables with these sources must
            // be written with a `uf`, as rem and dest are.
            if (m.Bruto(uf) == u"EX") {
                bruto = e.De == Fonte::MunicipioExterior ? QStringLiteral("9999999") : QStringLiteral("EXTERIOR");
                texto = bruto;
                break;
            }
            bruto = m.Bruto(coluna);
            texto = nfe::Aparado(bruto);
            break;
        case Fonte::NomeDaParte:
            // The column is read even when the fixed name replaces it, because the NaoVazio test
            // below looks at `bruto`: a party without a name does not gain the element.
            bruto = m.Bruto(coluna);
            texto = homologacao ? QStringView(L(kNomeEmHomologacao)) : nfe::Aparado(bruto);
            break;
        case Fonte::Documento:
            bruto = m.Bruto(coluna);
            texto = nfe::Aparado(bruto);
            // The row's own element name gives way to one chosen by the length before trimming: 14
            // characters make a CNPJ, any other length a CPF.
            nome = bruto.size() == 14 ? "CNPJ" : "CPF";
            break;
        default:
            bruto = m.Bruto(coluna);
            texto = nfe::Aparado(bruto);
        }
        // The two conditions differ for a value that trimming empties: NaoVazio still writes it,
        // as an empty element, while NaoVazioAposAparar leaves it out. Rows with neither condition
        // are written even when empty.
        if (e.Condicao == Quando::NaoVazio && bruto.isEmpty())
            return;
        if (e.Condicao == Quando::NaoVazioAposAparar && texto.isEmpty())
            return;
        valor(nivel, nome, texto);
    }

    void tabela(int nivel, std::span<const ElementoCTe> linhas, const char *uf = nullptr)
    {
        // The group now open, if any. Only one is tracked, so group rows belong at Nivel 0. At
        // level 3, rows of Nivel 0 (a group), 1, 1 and 0 open the group at 3, write two elements
        // at 4 and close it before the last row. A group is opened even if its rows then write
        // nothing.
        const char *aberto = nullptr;
        for (const auto &e : linhas) {
            if (e.Nivel == 0 && aberto) {
                xml.Fechar(brancos(nivel), aberto);
                aberto = nullptr;
            }
            if (e.De == Fonte::Grupo) {
                aberto = e.Elemento;
                xml.Abrir(brancos(nivel), aberto);
            } else if (e.De == Fonte::Tomador) {
                tomador(nivel);
            } else {
                elemento(nivel + e.Nivel, e, uf);
            }
        }
        if (aberto)
            xml.Fechar(brancos(nivel), aberto);
    }

    void grupo(int nivel, const char *nome, std::span<const ElementoCTe> linhas, const char *uf = nullptr)
    {
        xml.Abrir(brancos(nivel), nome);
        tabela(nivel + 1, linhas, uf);
        xml.Fechar(brancos(nivel), nome);
    }

    void tomador(int nivel)
    {
        const QString toma = nfe::Aparar(m.Bruto("toma"));
        // Code 4 has a table of its own with the payer's data; any other value, an empty one too,
        // goes alone into toma03.
        if (toma == u"4") {
            grupo(nivel, "toma4", ElementosDoToma4());
            return;
        }
        xml.Abrir(brancos(nivel), "toma03");
        valor(nivel + 1, "toma", toma);
        xml.Fechar(brancos(nivel), "toma03");
    }

    void prestacao(int nivel)
    {
        xml.Abrir(brancos(nivel), "vPrest");
        valor(nivel + 1, "vTPrest", nfe::Aparar(m.Bruto("vTPrest")));
        valor(nivel + 1, "vRec", nfe::Aparar(m.Bruto("vRec")));
        for (const auto &c : ComponentesDoServico()) {
            const QString v = nfe::Aparar(m.Bruto(c.Coluna));
            if (v.toDouble() <= kTolerancia)
                continue;
            xml.Abrir(brancos(nivel + 1), "Comp");
            valor(nivel + 2, "xNome", L(c.Nome));
            valor(nivel + 2, "vComp", v);
            xml.Fechar(brancos(nivel + 1), "Comp");
        }
        xml.Fechar(brancos(nivel), "vPrest");
    }

    void impostos(int nivel)
    {
        // Both refusals come before the first tag. The group is looked up with the CST as the row
        // has it; the trimming happens only when it is written.
        const QString cst = m.Bruto("CST");
        const GrupoDoCst *g = GrupoDoCstDe(cst);
        if (!g)
            throw Recusa(QStringLiteral("O CST do ICMS \"%1\" do documento não tem grupo no CT-e (00, 20, 40, 41, 51, 60 ou 90).").arg(cst));
        const std::vector<ElementoDoIcms> &elementos = ElementosDoGrupo(*g);
        // The element list itself tells whether the group takes a reduction, so the test follows
        // the table and not a CST number.
        const bool reducao = std::any_of(elementos.begin(), elementos.end(), [](const ElementoDoIcms &e) { return e.Tag == "pRedBC"; });
        if (reducao && nfe::Aparar(m.Bruto("pRedBC")).isEmpty())
            throw Recusa(QStringLiteral("O CST do ICMS 20 pede o percentual de redução da base de cálculo, que o documento não tem."));
        xml.Abrir(brancos(nivel), "imp");
        xml.Abrir(brancos(nivel + 1), "ICMS");
        xml.Abrir(brancos(nivel + 2), g->Grupo);
        for (const ElementoDoIcms &e : elementos) {
            if (e.Tag == "CST") {
                valor(nivel + 3, e.Tag, cst.trimmed());
                continue;
            }
            // The one element that may be missing: it is left out when the row has no such column,
            // while the group's others are all written.
            if (e.Tag == "vCred" && !m.Presente(e.Coluna))
                continue;
            valor(nivel + 3, e.Tag, m.Texto(e.Coluna));
        }
        xml.Fechar(brancos(nivel + 2), g->Grupo);
        xml.Fechar(brancos(nivel + 1), "ICMS");
        if (!nfe::Aparar(m.Bruto("infAdFisco")).isEmpty())
            valor(nivel + 1, "infAdFisco", nfe::Aparar(m.Bruto("infAdFisco")));
        xml.Fechar(brancos(nivel), "imp");
    }

    void normal(int nivel, const DocumentoCTe &d)
    {
        // Tag and column are given apart because they may differ, as in nFat from nCT. There is no
        // condition: an empty column gives an empty element.
        auto v = [&](int n, const char *tag, const char *coluna) {
            const QString bruto = m.Bruto(coluna);
            valor(n, tag, nfe::Aparado(bruto));
        };
        xml.Abrir(brancos(nivel), "infCTeNorm");
        const int n1 = nivel + 1, n2 = nivel + 2, n3 = nivel + 3, n4 = nivel + 4;
        xml.Abrir(brancos(n1), "infCarga");
        v(n2, "vCarga", "vCarga");
        v(n2, "proPred", "proPred");
        v(n2, "xOutCat", "xOutCat");
        xml.Abrir(brancos(n2), "infQ");
        v(n3, "cUnid", "cUnid");
        v(n3, "tpMed", "tpMed");
        v(n3, "qCarga", "qCarga");
        xml.Fechar(brancos(n2), "infQ");
        xml.Fechar(brancos(n1), "infCarga");

        xml.Abrir(brancos(n1), "infDoc");
        // One infNFe for each note; with no notes infDoc is still written, empty.
        for (const auto &nota : d.NotasTransportadas) {
            xml.Abrir(brancos(n2), "infNFe");
            valor(n3, "chave", nfe::Aparar(nota.Bruto("ChaveNFE")));
            xml.Fechar(brancos(n2), "infNFe");
        }
        xml.Fechar(brancos(n1), "infDoc");

        xml.Abrir(brancos(n1), "seg");
        valor(n2, "respSeg", u"4");
        v(n2, "xSeg", "xSeg");
        v(n2, "nApol", "nApol");
        xml.Fechar(brancos(n1), "seg");

        // The attribute travels inside the tag text, which Abrir copies as it stands; the closing
        // call must therefore name infModal alone.
        xml.Abrir(brancos(n1), "infModal versaoModal=\"2.00\"");
        xml.Abrir(brancos(n2), "rodo");
        v(n3, "RNTRC", "RNTRC");
        v(n3, "dPrev", "dPrev");
        valor(n3, "lota", u"1");
        xml.Abrir(brancos(n3), "veic");
        QString tpProp = nfe::Aparar(m.Bruto("tpProp"));
        // An owner type left blank counts as "P", so the prop group below, written only for "T",
        // stays out.
        if (tpProp.isEmpty())
            tpProp = QStringLiteral("P");
        // Two of the table's rows are taken over here: tpRod is translated from TipoVeiculo, and
        // tpProp uses the value with its default. The others are written like any table row.
        for (const auto &e : ElementosDoVeiculo()) {
            if (qstrcmp(e.Coluna, "tpRod") == 0)
                valor(n4, e.Elemento, TpRodDoTipo(m.Bruto("TipoVeiculo")));
            else if (qstrcmp(e.Coluna, "tpProp") == 0)
                valor(n4, e.Elemento, tpProp);
            else
                elemento(n4, e, nullptr);
        }
        if (tpProp == u"T") {
            xml.Abrir(brancos(n4), "prop");
            tabela(nivel + 5, ElementosDoProprietario());
            xml.Fechar(brancos(n4), "prop");
        }
        xml.Fechar(brancos(n3), "veic");
        xml.Abrir(brancos(n3), "moto");
        v(n4, "xNome", "xNomeMoto");
        v(n4, "CPF", "CPFMoto");
        xml.Fechar(brancos(n3), "moto");
        xml.Fechar(brancos(n2), "rodo");
        xml.Fechar(brancos(n1), "infModal");

        // Dangerous goods only for a cargo with its UN number: the group has no sense without it.
        if (!nfe::Aparar(m.Bruto("nONU")).isEmpty()) {
            xml.Abrir(brancos(n1), "peri");
            v(n2, "nONU", "nONU");
            v(n2, "xNomeAE", "xNomeAE");
            v(n2, "xClaRisco", "xClaRisco");
            v(n2, "qTotProd", "qTotProd");
            xml.Fechar(brancos(n1), "peri");
        }

        const QString situacao = nfe::Aparar(m.Bruto("Sitpgto"));
        // Any other payment situation writes no billing group at all.
        if (situacao == u"Q" || situacao == u"P" || situacao == u"T") {
            xml.Abrir(brancos(n1), "cobr");
            xml.Abrir(brancos(n2), "fat");
            v(n3, "nFat", "nCT");
            // The original and the net value both come from vRec, so the invoice shows no
            // discount.
            v(n3, "vOrig", "vRec");
            v(n3, "vLiq", "vRec");
            xml.Fechar(brancos(n2), "fat");
            for (const auto &dup : d.Vencimentos) {
                // ValorDup is the amount tested and vDup the text written. If every instalment is
                // skipped, the fat element still stands.
                if (nfe::Aparar(dup.Bruto("ValorDup")).toDouble() <= kTolerancia)
                    continue;
                xml.Abrir(brancos(n2), "dup");
                valor(n3, "nDup", nfe::Aparar(dup.Bruto("nDup")));
                valor(n3, "dVenc", nfe::Aparar(dup.Bruto("dVenc")));
                valor(n3, "vDup", nfe::Aparar(dup.Bruto("vDup")));
                xml.Fechar(brancos(n2), "dup");
            }
            xml.Fechar(brancos(n1), "cobr");
        }
        xml.Fechar(brancos(nivel), "infCTeNorm");
    }
};

}

// The text is handed over only at the end, so each early return leaves Texto empty. A refusal
// raised while writing still leaves the key that was formed in r.Chave.
ResultadoXmlCTe MontarXmlCTe(const DocumentoCTe &documento, const PedidoDeXmlCTe &pedido)
{
    ResultadoXmlCTe r;
    if (!documento.Movimento) {
        r.Recusa = QStringLiteral("O documento do CT-e não foi encontrado (sem CFOP, local, filial ou estado da filial): nada foi montado.");
        return r;
    }
    const nfe::Registro &m = *documento.Movimento;
    // Modelo is not set and keeps its default "57". The emission type comes from the request, not
    // from the row.
    CamposDaChave campos;
    campos.cUF = nfe::Aparar(m.Bruto("cUF"));
    campos.Ano = nfe::Aparar(m.Bruto("Ano"));
    campos.Mes = nfe::Aparar(m.Bruto("Mes"));
    campos.CNPJ = nfe::Aparar(m.Bruto("CNPJ"));
    campos.Serie = nfe::Aparar(m.Bruto("SerieChave"));
    campos.Numero = nfe::Aparar(m.Bruto("Numero"));
    campos.TipoEmissao = pedido.TipoEmissao;
    // With the request's cCT given, the same fields give the same key again; left empty, each call
    // draws a new one.
    r.Chave = MontarChaveCTe(campos, pedido.cCT);
    if (r.Chave.Chave.isEmpty()) {
        r.Recusa = r.Chave.Recusa;
        return r;
    }
    Escrita e{m, r.Chave, pedido};
    try {
        // Set before the first table is walked, since elemento reads it for each party's name.
        e.homologacao = nfe::Aparar(m.Bruto("tpAmb")) == u"2";
        e.xml.Literal(std::string("<CTe xmlns=\"") + kNamespaceCTe + "\">");
        // The key can go into the attribute unescaped because it is made of digits alone.
        e.xml.Literal("    <infCte Id=\"CTe" + r.Chave.Chave.toStdString() + "\" versao=\"2.00\">");
        e.grupo(2, "ide", ElementosDoIde());
        e.grupo(2, "emit", ElementosDoEmit());
        // The last argument names the column with that party's state, which tells elemento whether
        // the party is abroad.
        e.grupo(2, "rem", ElementosDoRem(), "UFRem");
        e.grupo(2, "dest", ElementosDoDest(), "UFdest");
        e.prestacao(2);
        e.impostos(2);
        e.normal(2, documento);
        e.xml.Literal("    </infCte>");
        e.xml.Literal("</CTe>");
    } catch (const Recusa &x) {
        r.Recusa = x.mensagem;
        return r;
    } catch (const std::exception &x) {
        // A column the rows lack: nothing half-built goes out.
        r.Recusa = QStringLiteral("O CT-e não pôde ser montado: %1").arg(QString::fromUtf8(x.what()));
        return r;
    }
    r.Texto = e.xml.Texto();
    return r;
}

} // namespace cte
