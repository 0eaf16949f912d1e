/*
 * Builds the text of one note as a list of lines. MontarXmlNfe reads the document into one shared
 * state, lets the caller's check see the rows, then runs the document writers in ascending order;
 * each appends to the same LinhasXml, which becomes UTF-8 bytes at the end. The two writer lists
 * live for the whole process and fill on first use, so a writer registered or removed counts for
 * every later build. Failures caught on the way come back in Recusa with the text empty.
 */
#include "nfe/xml/ConstrutorNfe.h"

#include "nfe/xml/GruposNfe_p.h"
#include "nfe/xml/LeituraNfe_p.h"
#include "nfe/xml/TabelasNfe.h"
#include "platform/db/Error.h"

#include <algorithm>

namespace nfe {

namespace {

// A value as element text: escaped, and line breaks or other control characters inside it
// (which the layout's texts do not take) as one blank each run.
QString textoDoElemento(const QString &valor)
{
    // printable ASCII is never a control character: the table is asked only past it
    const auto ehControle = [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.category() == QChar::Other_Control); };
    // most values need nothing: the text itself, shared
    if (std::none_of(valor.cbegin(), valor.cend(), [&](QChar c) {
            return ehControle(c) || c == u'&' || c == u'<' || c == u'>' || c == u'"';
        }))
        return valor;
    QString r;
    r.reserve(valor.size() + 8);
    // True while inside a run of control characters: "A", CR, LF, tab, "B" gives "A B". Ordinary
    // blanks beside the run stay, so "A", blank, LF, "B" keeps two.
    bool controle = false;
    for (QChar c : valor) {
        if (ehControle(c)) {
            if (!controle)
                r.append(u' ');
            controle = true;
            continue;
        }
        controle = false;
        // Each source character is escaped once, so a value must arrive unescaped: an entity
        // already in it would have its ampersand escaped again.
        switch (c.unicode()) {
        case u'&': r.append(QStringLiteral("&amp;")); break;
        case u'<': r.append(QStringLiteral("&lt;")); break;
        case u'>': r.append(QStringLiteral("&gt;")); break;
        case u'"': r.append(QStringLiteral("&quot;")); break;
        default: r.append(c);
        }
    }
    return r;
}

void registrarEscritor(std::vector<EscritorRegistrado> &lista, double ordem, const QString &nome, EscritorDeGrupo escrever)
{
    // The name, not the order, identifies a writer: registering "X" at 300 after "X" at 100 leaves
    // only the one at 300.
    lista.erase(std::remove_if(lista.begin(), lista.end(), [&](const EscritorRegistrado &e) { return e.Nome == nome; }), lista.end());
    lista.push_back({ordem, nome, std::move(escrever)});
    // A stable sort keeps writers of equal order as registered; one registered again at the same
    // order therefore moves behind its equals.
    std::stable_sort(lista.begin(), lista.end(), [](const EscritorRegistrado &a, const EscritorRegistrado &b) { return a.Ordem < b.Ordem; });
}

}

// Nothing is escaped here, so a caller that puts a value in the line passes it through Escapar
// first.
void LinhasXml::Literal(const QString &linha) { linhas_.append(linha); }

QString LinhasXml::Escapar(const QString &valor) { return textoDoElemento(valor); }

void LinhasXml::Valor(int brancos, const QString &tag, const QString &valor)
{
    // An empty value still writes the opening and closing tags; leaving out an optional element is
    // the caller's decision.
    linhas_.append(QString(brancos, u' ') + u'<' + tag + u'>' + textoDoElemento(valor) + QStringLiteral("</") + tag + u'>');
}

void LinhasXml::Abrir(int brancos, const QString &tag) { linhas_.append(QString(brancos, u' ') + u'<' + tag + u'>'); }

void LinhasXml::Fechar(int brancos, const QString &tag) { linhas_.append(QString(brancos, u' ') + QStringLiteral("</") + tag + u'>'); }

QByteArray LinhasXml::Texto() const
{
    QByteArray r;
    for (const QString &l : linhas_) {
        r += l.toUtf8();
        r += "\r\n";
    }
    return r;
}

std::vector<EscritorRegistrado> &EscritoresDoDocumento()
{
    // The initialiser fills a local list through registrarEscritor. Calling
    // RegistrarEscritorDoDocumento here would enter this function again while its static is still
    // being initialised, which is undefined behaviour.
    static std::vector<EscritorRegistrado> lista = [] {
        std::vector<EscritorRegistrado> l;
        grupos::RegistrarGruposDoDocumento([&](double o, const QString &n, EscritorDeGrupo e) { registrarEscritor(l, o, n, std::move(e)); });
        return l;
    }();
    return lista;
}

std::vector<EscritorRegistrado> &EscritoresDoItem()
{
    static std::vector<EscritorRegistrado> lista = [] {
        std::vector<EscritorRegistrado> l;
        grupos::RegistrarGruposDoItem([&](double o, const QString &n, EscritorDeGrupo e) { registrarEscritor(l, o, n, std::move(e)); });
        return l;
    }();
    return lista;
}

void RegistrarEscritorDoDocumento(double ordem, const QString &nome, EscritorDeGrupo escrever)
{
    // Going through the getter puts the built-in writers in first, so a replacement finds the one
    // it replaces even before any build.
    registrarEscritor(EscritoresDoDocumento(), ordem, nome, std::move(escrever));
}

void RegistrarEscritorDoItem(double ordem, const QString &nome, EscritorDeGrupo escrever)
{
    registrarEscritor(EscritoresDoItem(), ordem, nome, std::move(escrever));
}

void RemoverEscritorDoDocumento(const QString &nome)
{
    auto &l = EscritoresDoDocumento();
    // For the same reason a removal works before the first build; an unknown name changes nothing.
    l.erase(std::remove_if(l.begin(), l.end(), [&](const EscritorRegistrado &e) { return e.Nome == nome; }), l.end());
}

void RemoverEscritorDoItem(const QString &nome)
{
    auto &l = EscritoresDoItem();
    l.erase(std::remove_if(l.begin(), l.end(), [&](const EscritorRegistrado &e) { return e.Nome == nome; }), l.end());
}

ResultadoXmlNfe MontarXmlNfe(const PedidoDeXmlNfe &pedido)
{
    ResultadoXmlNfe r;
    if (!pedido.Conexao) {
        r.Recusa = QStringLiteral("A geração do XML não recebeu a conexão da empresa.");
        return r;
    }
    if (pedido.Modelo != 55 && pedido.Modelo != 65) {
        r.Recusa = QStringLiteral("O modelo %1 não é de NF-e (55) nem de NFC-e (65).").arg(pedido.Modelo);
        return r;
    }
    LinhasXml xml;
    // The state keeps references to the request and to xml, so both must outlive it.
    EstadoDoConstrutor estado(pedido, xml);
    try {
        // Reading comes first because the check, the Id attribute and the writers all use the rows
        // it loads.
        leitura::LerDocumento(estado);
        if (pedido.Validar) {
            // The inner try keeps the check's message as raised; the outer handler would put "Erro
            // na geração do XML" before it.
            try {
                pedido.Validar(estado.Movimento, estado.Itens);
            } catch (const std::exception &e) {
                r.Recusa = QString::fromUtf8(e.what());
                return r;
            }
        }
        xml.Literal(QStringLiteral("<NFe  xmlns=\"%1\">").arg(QLatin1StringView(NamespaceNfe)));
        xml.Literal(QStringLiteral("    <infNFe Id=\"NFe%1%2\" versao=\"4.00\">")
                        .arg(estado.Movimento.Texto(QStringLiteral("Chave")), estado.Movimento.Texto(QStringLiteral("cDV"))));
        // The loop walks the live list, so a writer must not register or remove document writers
        // while it runs.
        for (const EscritorRegistrado &e : EscritoresDoDocumento())
            e.Escrever(estado);
        xml.Literal(QStringLiteral("    </infNFe>"));
        xml.Literal(QStringLiteral("</NFe>"));
    } catch (const RecusaDoXml &e) {
        // RecusaDoXml is itself a std::exception, so its handler must stand before the general one
        // to keep its message without the prefix.
        r.Recusa = e.Mensagem();
        return r;
    } catch (const db::Error &e) {
        r.Recusa = QStringLiteral("Erro na geração do XML: %1").arg(QString::fromUtf8(e.what()));
        return r;
    } catch (const std::exception &e) {
        r.Recusa = QStringLiteral("Erro na geração do XML: %1").arg(QString::fromUtf8(e.what()));
        return r;
    }
    r.Xml = xml.Texto();
    // A text longer than the layout takes is the operator's to shorten, never a file refused later.
    if (const QString longo = TextoAcimaDoLimite(r.Xml); !longo.isEmpty()) {
        r.Xml.clear();
        r.Recusa = longo;
        return r;
    }
    // The key fields are filled only on success. A blank or non-numeric ID_DadosNFE20 converts to
    // 0.
    r.Chave43 = estado.Movimento.Texto(QStringLiteral("Chave"));
    r.DigitoVerificador = estado.Movimento.Texto(QStringLiteral("cDV")).toInt();
    r.Chave = r.Chave43 + estado.Movimento.Texto(QStringLiteral("cDV"));
    r.IdDadosNfe20 = estado.Movimento.Texto(QStringLiteral("ID_DadosNFE20")).toLongLong();
    return r;
}

} // namespace nfe
