/*
 * Fills a company's registration from the federal revenue service's page for its CNPJ. Importar
 * checks the row and the configuration, fetches the page, has it turned into lines of text and
 * reads label and value pairs from them into an ordered list of column writes, which Gravar
 * validates in full before changing the dataset. When the service answers with something other
 * than the expected page, its consultation page is opened in the browser and the row is left
 * alone. The HTML reader and the decoder exist to give the label search stable lines whatever the
 * page's markup and character set.
 */
#include "masterdata/maladireta/ReceitaFederal.h"

#include "Repositorio/core/Documentos.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/net/Error.h"
#include "platform/net/HttpClient.h"
#include "masterdata/maladireta/ServicoWeb_p.h"

#include <QDesktopServices>
#include <QSet>
#include <QStringDecoder>

namespace {

const QString kMunicipio = QStringLiteral("MUNICÍPIO");
const QString kUF = QStringLiteral("UF");
const QString kComprovante = QStringLiteral("Cnpjreva_Comprovante.asp");
const QString kConsulta = QStringLiteral("Cnpjreva_Solicitacao2.asp");

// One static object shared by the reader and the setter of the configuration; while it holds a
// value, the installation's section is not read.
std::optional<TConfiguracaoReceitaFederal> &configuracaoReceitaDosTestes()
{
    static std::optional<TConfiguracaoReceitaFederal> c;
    return c;
}

// Starts as an empty function, which Importar takes as "use the desktop's own browser".
TAbridorDaReceitaFederal &abridorDaReceita()
{
    static TAbridorDaReceitaFederal a;
    return a;
}

// Keeps the ASCII digits only, so "12.345.678/0001-90" becomes "12345678000190". Digits of other
// scripts are dropped too.
QString soDigitos(const QString &texto)
{
    QString r;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

// ---- HTML to the text a browser shows -----------------------------------------------------

// The HTML 4 names of the characters 160 to 255, in their order.
const char *const kEntidadesLatin1[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// The character of an entity's name ("amp", "#233", "#xE9"); null when unknown.
QChar caractereDaEntidade(const QString &nome)
{
    if (nome.startsWith(u'#')) {
        bool ok = false;
        // Both "#xE9" and "#233" give 233. A bare "#" has no digits, fails the conversion and
        // comes out as null.
        const uint codigo = nome.size() > 1 && (nome[1] == u'x' || nome[1] == u'X') ? nome.mid(2).toUInt(&ok, 16)
                                                                                    : nome.mid(1).toUInt(&ok, 10);
        // Zero, the surrogates and codes above 0xFFFF do not fit one QChar as a character; null
        // makes the caller keep the entity as plain text.
        if (!ok || codigo == 0 || codigo > 0xFFFF || (codigo >= 0xD800 && codigo <= 0xDFFF))
            return {};
        return QChar(char16_t(codigo));
    }
    // Built once, at first use. The position in the array gives the code: "nbsp" is entry 0 and so
    // 160, "Agrave" is entry 32 and so 192. Names are case-sensitive, which keeps "Eacute" and
    // "eacute" apart.
    static const QHash<QString, QChar> nomes = [] {
        QHash<QString, QChar> h{{QStringLiteral("amp"), u'&'},  {QStringLiteral("lt"), u'<'},
                                {QStringLiteral("gt"), u'>'},   {QStringLiteral("quot"), u'"'},
                                {QStringLiteral("apos"), u'\''}};
        for (int i = 0; i < int(std::size(kEntidadesLatin1)); ++i)
            h.insert(QString::fromLatin1(kEntidadesLatin1[i]), QChar(char16_t(160 + i)));
        return h;
    }();
    return nomes.value(nome);
}

// The non-breaking space counts as a blank, so a cell holding only "&nbsp;" adds no text to its
// line.
bool ehEspaco(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == QChar(0xA0);
}

// Lines as a browser lays them out: a block or a table cell ends a line that has text, <br>
// always ends one (so an empty value keeps its line); blanks run together as one.
class LeitorDeHtml {
public:
    // Walks the text once, sending tags to Marca and everything else to Caractere. The lines
    // gather in the object and are not reset at the start, so each page needs a reader of its own.
    QString Texto(const QString &html)
    {
        const qsizetype n = html.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = html[i];
            if (c == u'<') {
                i = Marca(html, i);
                continue;
            }
            if (c == u'&') {
                const qsizetype fim = html.indexOf(u';', i + 1);
                // The name must have between 1 and 9 characters, which stops a lone "&" from
                // searching for a semicolon far away. In "A & B; C" the name " B" is unknown, so
                // the "&" is kept as text.
                if (fim > i + 1 && fim - i <= 10) {
                    const QChar e = caractereDaEntidade(html.mid(i + 1, fim - i - 1));
                    if (!e.isNull()) {
                        Caractere(e);
                        i = fim + 1;
                        continue;
                    }
                }
            }
            Caractere(c);
            ++i;
        }
        // Ends a last line that no tag has closed; without it the text after the final tag would
        // be lost.
        QuebraDeBloco();
        return linhas_.join(QStringLiteral("\r\n"));
    }

private:
    void Caractere(QChar c)
    {
        if (ehEspaco(c)) {
            // A blank is only noted, and written when the next visible character comes. Blanks at
            // the start of a line are never noted and those at its end are dropped, so "  A \n B "
            // gives "A B".
            espacoPendente_ = !linha_.isEmpty();
            return;
        }
        if (espacoPendente_)
            linha_ += u' ';
        espacoPendente_ = false;
        linha_ += c;
    }
    // With no text and no open line nothing is added, so nested or adjacent blocks such as
    // "</td></tr><tr><td>" do not produce empty lines.
    void QuebraDeBloco()
    {
        if (!linha_.isEmpty() || aberta_)
            Fechar();
    }
    void QuebraDeLinha()
    {
        Fechar();
        // The line after a <br> exists even if nothing follows. A cell "CEP<br></td>" gives "CEP"
        // and an empty line, so the next label is not mistaken for this one's value.
        aberta_ = true;
    }
    void Fechar()
    {
        linhas_ << linha_;
        linha_.clear();
        espacoPendente_ = false;
        aberta_ = false;
    }
    // Reads the tag at `inicio` and returns where the text goes on.
    qsizetype Marca(const QString &html, qsizetype inicio)
    {
        // Comments are handled first because they may hold ">" themselves. One that never ends
        // hides the rest of the page.
        if (html.mid(inicio, 4) == QLatin1String("<!--")) {
            const qsizetype fim = html.indexOf(QLatin1String("-->"), inicio + 4);
            return fim < 0 ? html.size() : fim + 3;
        }
        const qsizetype fim = html.indexOf(u'>', inicio + 1);
        // A "<" with no ">" after it is no tag and is shown as a character.
        if (fim < 0) {
            Caractere(u'<');
            return inicio + 1;
        }
        QString corpo = html.mid(inicio + 1, fim - inicio - 1).trimmed();
        const bool fecha = corpo.startsWith(u'/');
        if (fecha)
            corpo = corpo.mid(1);
        // The name ends at the first character that is neither a letter nor a digit, so "br/"
        // gives "br" and "TD class=x" gives "td".
        qsizetype k = 0;
        while (k < corpo.size() && (corpo[k].isLetterOrNumber()))
            ++k;
        const QString nome = corpo.left(k).toLower();
        static const QSet<QString> ocultas{QStringLiteral("script"), QStringLiteral("style"), QStringLiteral("head"),
                                           QStringLiteral("title"), QStringLiteral("noscript")};
        static const QSet<QString> blocos{
            QStringLiteral("p"),       QStringLiteral("div"),   QStringLiteral("tr"),    QStringLiteral("td"),
            QStringLiteral("th"),      QStringLiteral("table"), QStringLiteral("tbody"), QStringLiteral("thead"),
            QStringLiteral("tfoot"),   QStringLiteral("li"),    QStringLiteral("ul"),    QStringLiteral("ol"),
            QStringLiteral("dl"),      QStringLiteral("dt"),    QStringLiteral("dd"),    QStringLiteral("h1"),
            QStringLiteral("h2"),      QStringLiteral("h3"),    QStringLiteral("h4"),    QStringLiteral("h5"),
            QStringLiteral("h6"),      QStringLiteral("hr"),    QStringLiteral("center"), QStringLiteral("form"),
            QStringLiteral("blockquote"), QStringLiteral("pre"), QStringLiteral("body"), QStringLiteral("html"),
            QStringLiteral("section"), QStringLiteral("article"), QStringLiteral("header"), QStringLiteral("footer"),
            QStringLiteral("caption"), QStringLiteral("fieldset"), QStringLiteral("legend"), QStringLiteral("address")};
        if (ocultas.contains(nome)) {
            if (!fecha && !corpo.endsWith(u'/')) {
                // the element's content is not shown; scripts may hold "<" of their own
                const QString fechamento = QStringLiteral("</") + nome;
                // Jumps straight to the closing tag without reading the content as markup. The
                // search leaves out the ">" so that "</script >" is found as well. With no closing
                // tag the rest of the page is hidden.
                const qsizetype ate = html.indexOf(fechamento, fim + 1, Qt::CaseInsensitive);
                if (ate < 0)
                    return html.size();
                const qsizetype depois = html.indexOf(u'>', ate);
                return depois < 0 ? html.size() : depois + 1;
            }
            return fim + 1;
        }
        // Other tags, such as bold or font ones, break nothing: the text around them stays on one
        // line.
        if (nome == u"br")
            QuebraDeLinha();
        else if (blocos.contains(nome))
            QuebraDeBloco();
        return fim + 1;
    }

    QStringList linhas_;
    QString linha_;
    bool espacoPendente_ = false;
    bool aberta_ = false;
};

// Turns the body into text by trying, in order, the character set named in the content type, the
// one the HTML declares, UTF-8 if it decodes without error, and Latin-1.
QString decodificar(const QByteArray &corpo, const QByteArray &tipo, bool html)
{
    const QByteArray minusculo = tipo.toLower();
    if (const qsizetype i = minusculo.indexOf("charset="); i >= 0) {
        // The position found in the lower-case copy holds for the original, both being of the same
        // length; 8 is the length of "charset=". A value of charset="ISO-8859-1"; followed by more
        // parameters is cut to ISO-8859-1.
        QByteArray nome = tipo.mid(i + 8);
        if (const qsizetype fim = nome.indexOf(';'); fim >= 0)
            nome = nome.left(fim);
        nome = nome.trimmed();
        if (nome.startsWith('"') && nome.endsWith('"') && nome.size() >= 2)
            nome = nome.mid(1, nome.size() - 2);
        QStringDecoder decodificador(nome.constData());
        if (decodificador.isValid())
            return decodificador.decode(corpo);
        const QByteArray n = nome.toLower();
        // Reached when the decoder does not know the name. Latin-1 agrees with this set from 0xA0
        // upwards, where the accented letters are.
        if (n == "windows-1252" || n == "cp1252")
            return QString::fromLatin1(corpo);
    }
    if (html) {
        const std::optional<QStringConverter::Encoding> e = QStringConverter::encodingForHtml(corpo);
        // UTF-8 is also the answer when the HTML declares nothing, so it is not taken at its word
        // but put to the test below.
        if (e && *e != QStringConverter::Utf8) {
            QStringDecoder decodificador(*e);
            return decodificador.decode(corpo);
        }
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString texto = utf8.decode(corpo);
    // Accented Latin-1 text is seldom valid UTF-8: byte 0xC9 before a plain letter is an error,
    // and the fallback reads it as "É". Latin-1 has a character for every byte, so this last step
    // cannot fail.
    if (!utf8.hasError())
        return texto;
    return QString::fromLatin1(corpo);
}

}

const QList<TRotuloDaReceita> &RotulosDaReceitaFederal()
{
    // Each entry holds the label, the column it fills and whether only the digits of the value
    // count. The city has no column here because it is written along with the state. Labels are
    // compared as whole lines, so "NÚMERO" does not catch "NÚMERO DE INSCRIÇÃO".
    static const QList<TRotuloDaReceita> rotulos{
        {QStringLiteral("NÚMERO DE INSCRIÇÃO"), QStringLiteral("CGCCPF"), true},
        {QStringLiteral("NOME EMPRESARIAL"), QStringLiteral("NOMECAD"), false},
        {QStringLiteral("TÍTULO DO ESTABELECIMENTO (NOME DE FANTASIA)"), QStringLiteral("IDENT"), false},
        {QStringLiteral("LOGRADOURO"), QStringLiteral("ENDERECO"), false},
        {QStringLiteral("NÚMERO"), QStringLiteral("NUMERO"), false},
        {QStringLiteral("COMPLEMENTO"), QStringLiteral("COMPLEMENTO"), false},
        {QStringLiteral("CEP"), QStringLiteral("CEP"), true},
        {QStringLiteral("BAIRRO/DISTRITO"), QStringLiteral("BAIRRO"), false},
        {kMunicipio, QString(), false},
        {kUF, QStringLiteral("ESTADO"), false},
    };
    return rotulos;
}

// True also for a column whose value was read as empty, which Valor alone cannot tell from one
// that was not read.
bool TComprovanteDaReceita::Tem(const QString &coluna) const
{
    for (const auto &g : Gravacoes)
        if (g.first == coluna)
            return true;
    return false;
}

// The last entry wins when a column repeats, matching what Gravar leaves in the row, since it
// writes the entries in order.
QString TComprovanteDaReceita::Valor(const QString &coluna) const
{
    QString valor;
    for (const auto &g : Gravacoes)
        if (g.first == coluna)
            valor = g.second;
    return valor;
}

// Looks for lines that are exactly a label and takes the following line as its value. Other lines
// are skipped, and a text without line ends yields an empty result.
TComprovanteDaReceita LerComprovanteDaReceita(const QString &texto)
{
    TComprovanteDaReceita c;
    QStringList linhas = texto.split(u'\n');
    for (QString &l : linhas)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // The last piece ends no line: it may be a value, never a label.
    const qsizetype terminadas = linhas.size() - 1;
    // Stopping before the last piece also keeps the read of the next line in range:
    // "CEP\r\n01310-100" splits into two pieces, and only the first is tested.
    for (qsizetype i = 0; i < terminadas; ++i) {
        const QString linha = linhas[i].trimmed();
        const TRotuloDaReceita *achado = nullptr;
        for (const TRotuloDaReceita &r : RotulosDaReceitaFederal())
            if (r.Rotulo == linha) {
                achado = &r;
                break;
            }
        if (!achado)
            continue;
        QString valor = linhas[i + 1];
        // A postal code read as "01.310-100" is stored as "01310100".
        if (achado->SoDigitos)
            valor = soDigitos(valor);
        c.Valores.insert(achado->Rotulo, valor);
        if (achado->Rotulo != kMunicipio)
            c.Gravacoes.append({achado->Coluna, valor.trimmed()});
        // the state clears the city, so the city follows it
        if (achado->Rotulo == kUF)
            c.Gravacoes.append({QStringLiteral("CIDADE"), c.Valores.value(kMunicipio).trimmed()});
        // Skips the value, so one that happens to read like a label is not taken for the next
        // label.
        ++i;
    }
    return c;
}

// Gives the page as lines ending in CR LF, whether it came as HTML or as plain text.
QString TextoDaPaginaDaReceita(const QByteArray &corpo, const QByteArray &tipoDoConteudo)
{
    const QByteArray tipo = tipoDoConteudo.toLower();
    bool html = tipo.contains("html");
    // When the type names neither kind, a body whose first visible character is "<" is read as
    // HTML.
    if (!html && !tipo.contains("text/plain"))
        html = corpo.trimmed().startsWith('<');
    const QString texto = decodificar(corpo, tipoDoConteudo, html);
    if (html)
        return LeitorDeHtml().Texto(texto);
    QString normalizado = texto;
    // Reduced to LF first; replacing LF directly would turn an existing CR LF into CR CR LF.
    normalizado.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalizado.replace(u'\n', QLatin1String("\r\n"));
    return normalizado;
}

TConfiguracaoReceitaFederal LerConfiguracaoReceitaFederal()
{
    if (configuracaoReceitaDosTestes())
        return *configuracaoReceitaDosTestes();
    const masterdata::TSecaoDeServicoWeb secao(QStringLiteral("ReceitaFederal"));
    TConfiguracaoReceitaFederal c;
    secao.Preencher(c);
    return c;
}

void DefinirConfiguracaoReceitaFederal(const std::optional<TConfiguracaoReceitaFederal> &configuracao)
{
    configuracaoReceitaDosTestes() = configuracao;
}

// Hands back the opener used before, so that the caller can put it back afterwards.
TAbridorDaReceitaFederal DefinirAbridorDaReceitaFederal(TAbridorDaReceitaFederal abridor)
{
    return std::exchange(abridorDaReceita(), std::move(abridor));
}

TReceitaFederal::TReceitaFederal(TEdicaoBase &janela, db::Dataset &TabelaEdicao) : janela_(janela), tabela_(TabelaEdicao) {}

// Reads the configuration again instead of taking the copy that Importar holds.
QUrl TReceitaFederal::EnderecoDaConsulta(const QString &cnpj) const
{
    return QUrl(net::buildUrl(LerConfiguracaoReceitaFederal().Endereco, {kConsulta}, {{QStringLiteral("cnpj"), cnpj}}));
}

void TReceitaFederal::lblImportarReceitaFederalClick()
{
    ExecutarProtegido(&janela_, QStringLiteral("TEdicaoCadastro::lblImportarReceitaFederalClick"), [this] { Importar(); });
}

// Ends in one of three ways: the row is filled, the service asked for its own check and the
// browser was called, or an EErro is raised. Only the first changes the row, through Gravar.
TReceitaFederal::TResultado TReceitaFederal::Importar()
{
    if (!tabela_.isActive() || (tabela_.isEmpty() && tabela_.state() != db::DatasetState::Insert))
        throw EErro(QStringLiteral("Não há cadastro para receber os dados da Receita Federal."));
    const QString cnpj = soDigitos(tabela_.fieldByName(QStringLiteral("CGCCPF")).asString());
    // The length is tested first because the column can hold other lengths: an 11-digit number is
    // refused here, before any request.
    if (cnpj.size() != 14 || !ValidarCNPJ(cnpj))
        throw EErro(QStringLiteral("Informe um CNPJ válido no cadastro antes de importar os dados da Receita Federal."));
    const TConfiguracaoReceitaFederal configuracao = LerConfiguracaoReceitaFederal();
    if (configuracao.Endereco.isEmpty())
        throw EErro(QStringLiteral("O endereço do serviço da Receita Federal não está configurado nesta instalação "
                                   "([ReceitaFederal] Endereco de tessela.instalacao.ini)."));
    if (!QUrl(configuracao.Endereco).scheme().startsWith(QLatin1String("https"), Qt::CaseInsensitive))
        throw EErro(QStringLiteral("O endereço do serviço da Receita Federal configurado nesta instalação não é HTTPS."));

    net::ClientSettings ajustes;
    ajustes.caFile = configuracao.ArquivoDeCertificados;
    ajustes.timeoutSeconds = configuracao.TempoLimite;
    // Connecting gets 15 seconds at most, or the whole limit when that is shorter.
    ajustes.connectTimeoutSeconds = std::min(configuracao.TempoLimite, 15);
    ajustes.maxResponseBytes = 4 << 20;
    net::Response resposta;
    try {
        resposta = net::HttpClient(ajustes).get(
            net::buildUrl(configuracao.Endereco, {kComprovante}, {{QStringLiteral("cnpj"), cnpj}}));
    } catch (const net::Error &e) {
        throw EErro(QStringLiteral("Não foi possível consultar a Receita Federal: %1").arg(e.message()));
    }
    // A redirect to anywhere but the receipt page means that the service wants its own check; a
    // missing Location counts as such too. A redirect that still names the receipt page is
    // reported as an error by its code.
    const bool desviada = resposta.status >= 300 && resposta.status < 400 &&
                          !QString::fromLatin1(resposta.header("Location")).contains(kComprovante, Qt::CaseInsensitive);
    if (!resposta.ok() && !desviada)
        throw EErro(QStringLiteral("A Receita Federal respondeu com o código %1.").arg(resposta.status));
    TComprovanteDaReceita comprovante;
    if (resposta.ok())
        comprovante = LerComprovanteDaReceita(TextoDaPaginaDaReceita(resposta.body, resposta.header("Content-Type")));
    // A page that arrives normally but lacks the registration number is treated like the redirect:
    // it is not the receipt.
    if (desviada || !comprovante.Tem(QStringLiteral("CGCCPF"))) {
        // The service wants its own checks: they are answered on its page, in the operator's browser.
        const QUrl consulta = EnderecoDaConsulta(cnpj);
        const bool aberta = abridorDaReceita() ? abridorDaReceita()(consulta) : QDesktopServices::openUrl(consulta);
        MensagemInformacao(aberta ? QStringLiteral("A Receita Federal pediu a sua própria verificação: a página de consulta "
                                                   "foi aberta no navegador. Nada foi gravado no cadastro.")
                                  : QStringLiteral("A Receita Federal pediu a sua própria verificação, e a página de "
                                                   "consulta não pôde ser aberta no navegador. Nada foi gravado no cadastro."));
        return TResultado::VerificacaoDoServico;
    }
    // Both sides hold digits only, so plain comparison is enough. It comes before Gravar, which
    // would otherwise fill this row with another company's data.
    if (comprovante.Valor(QStringLiteral("CGCCPF")) != cnpj)
        throw EErro(QStringLiteral("A página da Receita Federal é de outro CNPJ; nada foi gravado no cadastro."));
    Gravar(comprovante);
    return TResultado::Gravado;
}

// Works in two passes over the same list: the first checks columns and lengths, followed by the
// CNPJ, the postal code and the state, and only then does the second write. A refusal therefore
// leaves the row as it was, as its message says.
void TReceitaFederal::Gravar(const TComprovanteDaReceita &comprovante)
{
    const QString sufixo = QStringLiteral(" Nada foi gravado no cadastro.");
    for (const auto &[coluna, valor] : comprovante.Gravacoes) {
        const db::Field *campo = tabela_.findField(coluna);
        if (!campo)
            throw EErro(QStringLiteral("O cadastro não tem o campo %1.").arg(coluna) + sufixo);
        // Only a size above zero is a limit. The length is compared in characters, and a longer
        // value is refused instead of being cut.
        if (campo->size() > 0 && valor.size() > campo->size())
            throw EErro(QStringLiteral("O valor de %1 lido na página da Receita Federal tem %2 caracteres, e o campo "
                                       "aceita %3.")
                            .arg(campo->displayLabel())
                            .arg(valor.size())
                            .arg(campo->size()) +
                        sufixo);
    }
    if (comprovante.Tem(QStringLiteral("CGCCPF")) && !ValidarCNPJ(comprovante.Valor(QStringLiteral("CGCCPF"))))
        throw EErro(QStringLiteral("O CNPJ lido na página da Receita Federal não é válido.") + sufixo);
    if (comprovante.Tem(QStringLiteral("CEP")) && comprovante.Valor(QStringLiteral("CEP")).size() != 8)
        throw EErro(QStringLiteral("O CEP lido na página da Receita Federal (%1) não tem 8 dígitos.")
                        .arg(comprovante.Valor(QStringLiteral("CEP"))) +
                    sufixo);
    if (comprovante.Tem(QStringLiteral("ESTADO"))) {
        const QString uf = comprovante.Valor(QStringLiteral("ESTADO"));
        db::Dataset estado(QStringLiteral("qryEstadoDaReceita"));
        // The state is looked up on the registration's own connection.
        estado.setConnection(tabela_.connection());
        estado.setLockType(db::LockType::ReadOnly);
        estado.setSql(QStringLiteral("select Estado from Estados where Estado=:UF"));
        estado.paramByName(QStringLiteral("UF")).setValue(uf);
        estado.open();
        // An empty state is refused as well, even if the table should hold an empty key.
        if (uf.isEmpty() || estado.isEmpty())
            throw EErro(QStringLiteral("A UF lida na página da Receita Federal (%1) não está na tabela de estados.").arg(uf) +
                        sufixo);
    }

    // A row in insertion or already in editing is left in its state. Nothing is posted here, so
    // the imported values wait in the row for the save.
    if (tabela_.state() == db::DatasetState::Browse)
        tabela_.edit();
    for (const auto &[coluna, valor] : comprovante.Gravacoes) {
        db::Field &campo = tabela_.fieldByName(coluna);
        // The current value is read at this very step. If writing the state has just cleared the
        // city, the same city name now differs from it and is written again. Equal values are left
        // untouched, and an empty one is stored as null.
        if (campo.asString() != valor)
            campo.setValue(valor.isEmpty() ? QVariant() : QVariant(valor));
    }
}
