/*
 * Loads the data dictionary file into memory and answers lookups of tables, fields and indexes by
 * name; it also writes such files. Reading unscrambles the bytes, decodes the hexadecimal digits,
 * turns them into Windows-1252 text and parses it line by line; writing takes the same steps
 * backwards. One shared dictionary serves the whole program, replaced as a whole by a load and
 * emptied by FinalizarDicionario. Lookups return pointers into it, so these last until the next
 * load or finish, which the generation counter makes noticeable.
 */
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Texto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <array>

namespace {
// A field by its table (the table's first field) and its name case-folded.
struct ChaveDoCampo {
    // Unique for each table: every table ends with a closing entry in the field list, so even a
    // table without fields moves the next one's first position on.
    int tabela = 0;
    QString campo;
    bool operator==(const ChaveDoCampo &) const = default;
};
size_t qHash(const ChaveDoCampo &c, size_t semente = 0) { return qHashMulti(semente, c.tabela, c.campo); }

ChaveDoCampo chaveDoCampo(const TInfoTabelaDicionario &t, const QString &campo)
{
    return {t.PrimeiroCampo, campo.toCaseFolded()};
}

// Fields and indexes of all tables stand in two flat lists. A table knows just its first position
// in each, and its run ends at the first entry with a null name. The hashes hold positions, not
// pointers, so they stay right when the whole struct is moved.
struct Dicionario {
    bool iniciado = false;
    std::vector<TInfoTabelaDicionario> tabelas;
    std::vector<TInfoCampoDicionario> campos;
    std::vector<TInfoIndiceDicionario> indices;
    // names case-folded: every data set's opening looks up its table and each of its fields
    QHash<QString, std::size_t> porTabela;
    QHash<ChaveDoCampo, std::size_t> porCampo;
};

Dicionario &dic()
{
    static Dicionario d;
    return d;
}

QString &arquivoDefinido()
{
    static QString caminho;
    return caminho;
}

const QString kVersao = QStringLiteral("Dicionário versão 5");

// "'<path>' com o dicionário de dados", the part that every message of the file shares.
QString doArquivo(const QString &caminho)
{
    return u'\'' + QDir::toNativeSeparators(caminho) + QStringLiteral("' com o dicionário de dados");
}

QString textoDoArquivo(const QString &caminho) { return QStringLiteral("Arquivo ") + doArquivo(caminho); }

// Texts read from the file are never null, so that only the closing entries have a null name.
QString naoNulo(const QString &s) { return s.isNull() ? QString(QLatin1String("")) : s; }

// Lenient reading for sizes and decimals, where a blank or malformed column counts as 0; inteiro
// below is the strict one, for the revision and the counts.
int inteiroOuZero(const QString &s)
{
    bool ok = false;
    const int v = QStringView(s).trimmed().toInt(&ok);
    return ok ? v : 0;
}

int inteiro(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (!ok)
        throw EErro(u'\'' + s + QStringLiteral("' não é um valor inteiro válido"));
    return v;
}

// The line's values into `v`, one list for the whole file so that its room is kept.
const QStringList &valoresDaLinha(QStringView linha, qsizetype minimo, int numero, const QString &caminho,
                                  QStringList &v)
{
    // `numero` counts lines from 0, while the message counts them from 1.
    LerCommaText(linha, v);
    if (v.size() < minimo)
        throw EErro(textoDoArquivo(caminho) + QStringLiteral(" é inválido, a linha %1 tem menos valores que o necessário")
                        .arg(numero + 1));
    // The reference is `v` itself, so the next line read into the same list overwrites these
    // values; copy what must last.
    return v;
}

QStringList valoresDaLinha(QStringView linha, qsizetype minimo, int numero, const QString &caminho)
{
    QStringList v;
    valoresDaLinha(linha, minimo, numero, caminho, v);
    return v;
}

QString semDbo(const QString &nome)
{
    // The prefix is matched in lower case: "dbo.Cliente" becomes "Cliente", "DBO.Cliente" stays
    // whole.
    return nome.startsWith(QLatin1String("dbo.")) ? nome.mid(4) : nome;
}

// Lines broken by CR LF, CR or LF, each a view of `texto` (which outlives them); a scan of its
// own, as a pattern costs the start more than the rest of the reading.
using Linhas = std::vector<QStringView>;
Linhas linhasDoTexto(const QString &texto)
{
    Linhas linhas;
    linhas.reserve(texto.size() / 64 + 1);
    const QChar *c = texto.constData();
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    for (qsizetype p = 0; p < n; ++p) {
        if (c[p] != u'\n' && c[p] != u'\r')
            continue;
        linhas.push_back(QStringView(texto).sliced(inicio, p - inicio));
        // CR LF counts as one break, but empty lines are kept: "A", CR LF, CR LF, "B" gives three
        // lines. The positions of the header lines and the count in the end mark depend on this.
        if (c[p] == u'\r' && p + 1 < n && c[p + 1] == u'\n')
            ++p;
        inicio = p + 1;
    }
    if (inicio < n)
        linhas.push_back(QStringView(texto).sliced(inicio));   // no break after the last line
    return linhas;
}

// The file's bytes are two hexadecimal digits each: decoded in one pass, a quarter of what
// QByteArray::fromHex takes; anything else (a damaged file) goes its way.
QByteArray deHexadecimal(const QByteArray &hex)
{
    // Built once: the value of each hexadecimal digit in either case, and -1 for any other byte.
    static const auto digito = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        for (int i = 0; i < 10; ++i)
            t['0' + i] = static_cast<signed char>(i);
        for (int i = 0; i < 6; ++i)
            t['a' + i] = t['A' + i] = static_cast<signed char>(10 + i);
        return t;
    }();
    if (hex.size() % 2 != 0)
        return QByteArray::fromHex(hex);
    QByteArray bytes(hex.size() / 2, Qt::Uninitialized);
    const auto *s = reinterpret_cast<const uchar *>(hex.constData());
    char *d = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int alto = digito[s[2 * i]], baixo = digito[s[2 * i + 1]];
        // With -1 in either half the OR is negative, so one test covers both digits. The digits
        // "4" and "1" give 4 * 16 + 1 = 65, the letter "A".
        if ((alto | baixo) < 0)
            return QByteArray::fromHex(hex);
        d[i] = char((alto << 4) | baixo);
    }
    return bytes;
}
}

namespace {
// The last line of the file: the mark and the number of lines before it, so that a file cut
// anywhere, even at a line boundary, is refused.
QString LinhaDoFim(qsizetype linhas) { return QStringLiteral("Fim do dicionário,") + QString::number(linhas); }
bool EhLinhaDoFim(QStringView linha) { return linha.startsWith(QStringLiteral("Fim do dicionário,")); }
}

int ObterRevisaoDoDicionario() { return 12993; }

// A path set by the program wins, then the environment variable, then the file beside the
// executable.
QString ArquivoDoDicionario()
{
    if (!arquivoDefinido().isEmpty())
        return arquivoDefinido();
    const QString doAmbiente = qEnvironmentVariable("TESSELA_DICIONARIO");
    if (!doAmbiente.isEmpty())
        return doAmbiente;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("QVR_Tessela.DicD"));
}

void DefinirArquivoDoDicionario(const QString &caminho) { arquivoDefinido() = caminho; }

// Raises on a second call until FinalizarDicionario; CarregarDicionario itself may be called again
// and then replaces the content.
void IniciarDicionario()
{
    if (dic().iniciado)
        throw EErro(QStringLiteral("Dicionário de dados já foi iniciado"));
    CarregarDicionario();
}

bool DicionarioIniciado() { return dic().iniciado; }

namespace {
// Kept outside Dicionario because that struct is replaced as a whole, which would set the counter
// back. Code that keeps pointers or results can compare generations to learn that they are stale.
quint64 &geracao()
{
    static quint64 g = 0;
    return g;
}
}

void FinalizarDicionario()
{
    // Every pointer handed out by the lookups is invalid from here on.
    dic() = Dicionario{};
    ++geracao();
}

quint64 GeracaoDoDicionario() { return geracao(); }

namespace {
// The file, or its first `limite` bytes (the header check reads no more); `tamanhoDoArquivo`
// takes the whole file's size.
QByteArray lerArquivoDoDicionario(const QString &caminho, qint64 limite = -1, qint64 *tamanhoDoArquivo = nullptr)
{
    if (!QFileInfo::exists(caminho))
        throw EErro(textoDoArquivo(caminho) + QStringLiteral(" não foi encontrado"));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Erro ao abrir arquivo ") + doArquivo(caminho));
    const qint64 tamanho = f.size();
    if (tamanho < 0)
        throw EErro(QStringLiteral("Erro ao calcular tamanho do arquivo ") + doArquivo(caminho));
    if (tamanhoDoArquivo)
        *tamanhoDoArquivo = tamanho;
    // A negative limit means the whole file; a limit beyond its end is cut to its size, so the
    // short-read test below does not fire for small files.
    const qint64 aLer = limite < 0 ? tamanho : std::min(tamanho, limite);
    QByteArray conteudo = f.read(aLer);
    if (conteudo.size() < aLer)
        throw EErro(QStringLiteral("Erro ao ler arquivo ") + doArquivo(caminho));
    return conteudo;
}

// The version and revision lines; `inteiro` says whether `linhas` is the whole file, so that
// a file of fewer than four lines is told apart from the start of a longer one.
void verificarCabecalho(const Linhas &linhas, bool inteiro, const QString &caminho)
{
    const QString arquivo = textoDoArquivo(caminho);
    if (linhas.empty() || linhas[0] != kVersao)
        throw EErro(arquivo + QStringLiteral(" é inválido, versão deve ser 5"));
    if (linhas.size() < 4) {
        if (inteiro)
            throw EErro(arquivo + QStringLiteral(" é inválido, a linha 4 tem menos valores que o necessário"));
        // With fewer than three lines the revision line may itself be cut, and comparing it could
        // refuse a good file. A third line proves that the second one is complete.
        if (linhas.size() < 3)
            return;  // lines longer than the start read: the whole file's reading tells
    }
    const QStringList revisao = valoresDaLinha(linhas[1], 1, 1, caminho);
    // The "::" is needed because the parameter `inteiro` hides the function of that name.
    if (::inteiro(revisao[0]) != ObterRevisaoDoDicionario())
        throw EErro(arquivo + QStringLiteral(" é inválido, revisão do dicionário de dados não é compatível com a revisão do executável"));
}
}

// Checks just the version and the revision, without touching the loaded dictionary. The tables and
// the end mark are checked by CarregarDicionario.
void VerificarArquivoDoDicionario()
{
    const QString caminho = ArquivoDoDicionario();
    // the scrambling goes byte by byte from the start: the first lines read alone
    constexpr qsizetype kInicio = 4096;
    qint64 tamanho = 0;
    QByteArray conteudo = lerArquivoDoDicionario(caminho, kInicio, &tamanho);
    // Two digits make one character, so the 4096 bytes hold 2048 characters. In a file no longer
    // than that, missing lines are an error and not the effect of the limit.
    const bool inteiro = tamanho <= kInicio;
    EmbaralharTexto(conteudo);
    const QString texto = AnsiParaTexto(QByteArray::fromHex(conteudo));
    verificarCabecalho(linhasDoTexto(texto), inteiro, caminho);
}

// Everything is built in a local dictionary and moved into place at the very end, so a file
// refused halfway leaves the one in use and its pointers as they were.
void CarregarDicionario()
{
    const QString caminho = ArquivoDoDicionario();
    const QString arquivo = textoDoArquivo(caminho);
    QByteArray conteudo = lerArquivoDoDicionario(caminho);

    // The same routine scrambles on writing and unscrambles here; it must run before the digits
    // are decoded, as it was applied after they were made.
    EmbaralharTexto(conteudo);
    const QString texto = AnsiParaTexto(deHexadecimal(conteudo));
    const Linhas linhas = linhasDoTexto(texto);
    verificarCabecalho(linhas, true, caminho);
    // The header check has already raised for a file of fewer than four lines, so index 3 exists.
    const QStringList contagens = valoresDaLinha(linhas[3], 3, 3, caminho);
    const qsizetype t = inteiro(contagens[0]), c = inteiro(contagens[1]), x = inteiro(contagens[2]);

    // The counts only reserve; the content decides the size, so a count that lies is harmless.
    Dicionario novo;
    const qsizetype teto = qsizetype(linhas.size());
    // Room for one closing entry at the end of the tables and one per table in the fields and
    // indexes. The clamp keeps a negative or huge count from reaching reserve, since no list needs
    // more than about one entry per line.
    novo.tabelas.reserve(std::clamp<qsizetype>(t + 1, 1, teto));
    novo.campos.reserve(std::clamp<qsizetype>(c + t, 0, teto));
    novo.indices.reserve(std::clamp<qsizetype>(x + t, 0, teto));

    // 0 before the first "Tabela", 1 for table lines, 2 for field lines, 3 for index lines.
    int estado = 0;
    bool tabelaAberta = false;
    QStringList valores;
    valores.reserve(20);
    // Adds the null-name entries that end the table's runs in both lists. The flag makes a
    // repeated call harmless, so each table gets exactly one pair.
    auto fecharTabela = [&] {
        if (!tabelaAberta)
            return;
        novo.campos.emplace_back();
        novo.indices.emplace_back();
        tabelaAberta = false;
    };

    // Leaves the end mark out of the parsing, where it would be read as a field or index line. Its
    // count is compared after the loop.
    const qsizetype ultima = qsizetype(linhas.size()) - (EhLinhaDoFim(linhas.back()) ? 1 : 0);
    for (int n = 4; n < ultima; ++n) {
        const QStringView linha = linhas[std::size_t(n)];
        // Nothing from a "Script" line onwards is parsed, though those lines still count for the
        // end mark.
        if (linha == u"Script")
            break;
        if (linha == u"Tabela") {
            fecharTabela();
            estado = 1;
            continue;
        }
        if (estado == 0)
            continue;
        if (linha == u"Campos") {
            estado = 2;
            continue;
        }
        if (linha == u"Indices") {
            estado = 3;
            continue;
        }
        if (linha.trimmed().isEmpty())
            continue;
        if (estado == 1) {
            const QStringList &v = valoresDaLinha(linha, 4, n, caminho, valores);
            // A second description line under the same "Tabela" starts another table, so the one
            // before must be closed here too.
            fecharTabela();
            TInfoTabelaDicionario tab;
            tab.Nome = naoNulo(v[0]);
            tab.Descricao = v[1];
            tab.Geral = false; // the marker in column 2 does not route the table
            // The position the next field will take; it is right only because the previous table's
            // closing entries are already in the lists.
            tab.PrimeiroCampo = int(novo.campos.size());
            tab.PrimeiroIndice = int(novo.indices.size());
            novo.tabelas.push_back(std::move(tab));
            tabelaAberta = true;
        } else if (!tabelaAberta) {
            continue; // fields or index lines of no table
        } else if (estado == 2) {
            // Column 15 is the last one read, hence the minimum of 16. Columns 4 and 12 to 14 are
            // ignored here and written empty by MontarTextoDoDicionario.
            const QStringList &v = valoresDaLinha(linha, 16, n, caminho, valores);
            TInfoCampoDicionario campo;
            campo.Nome = naoNulo(v[0]);
            // The type is kept as one Windows-1252 byte; an empty column gives 0, which
            // ObterTipoCampo turns into Unknown.
            campo.Tipo = v[1].isEmpty() ? 0 : TextoParaAnsi(v[1].left(1)).at(0);
            campo.Tamanho = inteiroOuZero(v[2]);
            campo.Decimais = inteiroOuZero(v[3]);
            campo.Titulo = v[5];
            campo.ValoresAssumidos = v[6];
            campo.Mascara = v[7];
            campo.TabelaRelacionada = v[8];
            campo.ChaveEstrangeira = v[9];
            campo.DescEstrangeira = v[10];
            campo.Chave = v[11] == u"S";
            campo.Item = v[15];
            novo.campos.push_back(std::move(campo));
        } else {
            const QStringList &v = valoresDaLinha(linha, 4, n, caminho, valores);
            novo.indices.push_back({naoNulo(v[0]), v[1], v[2] == u"S", v[3] == u"S"});
        }
    }
    fecharTabela();
    // The closing entry of the table list itself, so code walking TabelasDoDicionario must expect
    // a last table with a null name.
    novo.tabelas.emplace_back();
    // The last line must be the mark with the exact number of lines before it: in a file of 10
    // lines it ends in 9. A file cut, or with lines added or lost, fails here.
    if (linhas.back() != LinhaDoFim(qsizetype(linhas.size()) - 1))
        throw EErro(arquivo + QStringLiteral(" é inválido, está incompleto (falta a marca do fim do arquivo)"));
    novo.iniciado = true;
    novo.porTabela.reserve(qsizetype(novo.tabelas.size()));
    novo.porCampo.reserve(qsizetype(novo.campos.size()));
    // Indexes are built after parsing, when the positions are final. Each table's fields run up to
    // its closing entry, and of repeated names the first is kept.
    for (std::size_t i = 0; i < novo.tabelas.size() && !novo.tabelas[i].Nome.isNull(); ++i) {
        const TInfoTabelaDicionario &t = novo.tabelas[i];
        if (const QString k = t.Nome.toCaseFolded(); !novo.porTabela.contains(k))
            novo.porTabela.insert(k, i);   // a repeated name finds the first
        for (std::size_t c = std::size_t(t.PrimeiroCampo); c < novo.campos.size() && !novo.campos[c].Nome.isNull(); ++c)
            if (ChaveDoCampo k = chaveDoCampo(t, novo.campos[c].Nome); !novo.porCampo.contains(k))
                novo.porCampo.insert(k, c);
    }
    // The old lists are freed here, so pointers taken before this load no longer hold.
    dic() = std::move(novo);
    ++geracao();
}

// Ignores case and a leading "dbo."; null when the table is unknown or nothing is loaded.
TInfoTabelaDicionario *ObterInfoTabela(const QString &tabela)
{
    const auto i = dic().porTabela.constFind(semDbo(tabela).toCaseFolded());
    return i == dic().porTabela.constEnd() ? nullptr : &dic().tabelas[*i];
}

// `tabela` must belong to the dictionary now loaded, because its first field position is part of
// the search key.
TInfoCampoDicionario *ObterInfoCampoDaTabela(const QString &campo, const TInfoTabelaDicionario *tabela)
{
    if (!tabela || tabela->Nome.isNull())
        return nullptr;
    const auto i = dic().porCampo.constFind(chaveDoCampo(*tabela, campo));
    return i == dic().porCampo.constEnd() ? nullptr : &dic().campos[*i];
}

TInfoCampoDicionario *ObterInfoCampo(const QString &campo, const QString &tabelaOuSQL)
{
    // The second argument is tried as a table name first, and only then read as a statement.
    if (TInfoTabelaDicionario *tabela = ObterInfoTabela(tabelaOuSQL))
        return ObterInfoCampoDaTabela(campo, tabela);
    const QString origem = ObterCampoOrigemSQL(tabelaOuSQL, campo);
    // An origin such as "Cliente.Nome" carries its own table. Without a dot the table is taken
    // from the statement, so an aliased column is still looked up under its real name.
    const qsizetype ponto = origem.indexOf(u'.');
    const QString nomeTabela = ponto >= 0 ? origem.left(ponto) : ExtrairTabelaDoSQL(tabelaOuSQL);
    const QString nomeCampo = ponto >= 0 ? origem.mid(ponto + 1) : origem;
    if (nomeTabela.isEmpty() || nomeCampo.isEmpty())
        return nullptr;
    return ObterInfoCampoDaTabela(nomeCampo, ObterInfoTabela(nomeTabela));
}

// Gives the dictionary's own spelling of the name, or the name unchanged when it is not listed.
// Unlike ObterInfoTabela it does not drop "dbo.".
QString NomeTabelaDoDicionario(const QString &nome)
{
    // the first table of that name in the list's order (the index keeps the first of a repeated
    // one, folded as a comparison without case folds); asked at every field a window sets
    const auto i = dic().porTabela.constFind(nome.toCaseFolded());
    return i == dic().porTabela.constEnd() ? nome : dic().tabelas[*i].Nome;
}

void ObterPropriedadesCampo(const QString &campo, const QString &tabela, QString &titulo, db::FieldType &tipo,
                            int &tamanho, QString &tabelaRelacionada, QString &chaveEstrangeira,
                            QString &descEstrangeira)
{
    // Every output is written even when the field is unknown, so no value from an earlier call
    // remains in the caller's variables.
    const TInfoCampoDicionario *info = ObterInfoCampo(campo, tabela);
    titulo = info ? info->Titulo : QString();
    tipo = info ? ObterTipoCampo(info->Tipo, info->Tamanho, info->Decimais) : db::FieldType::Unknown;
    tamanho = info ? info->Tamanho : 0;
    tabelaRelacionada = info ? info->TabelaRelacionada : QString();
    chaveEstrangeira = info ? info->ChaveEstrangeira : QString();
    descEstrangeira = info ? info->DescEstrangeira : QString();
}

std::optional<QStringList> ListaDeValoresDoCampo(const QString &valores)
{
    // No list at all for an empty text or one starting with "*", which callers can tell apart from
    // a list of one value.
    if (valores.isEmpty() || valores.startsWith(u'*'))
        return std::nullopt;
    // A text without commas is returned exactly as it stands, neither trimmed nor unquoted.
    if (!valores.contains(u','))
        return QStringList{valores};
    // Items are split at commas outside double quotes only: "S - Sim,N - Não" is two items.
    QStringList itens;
    QString atual;
    bool entreAspas = false;
    for (QChar ch : valores) {
        // The quotes stay in the item until the split is done. A doubled quote flips the flag
        // twice, so the state after it is unchanged.
        if (ch == u'"')
            entreAspas = !entreAspas;
        if (ch == u',' && !entreAspas) {
            itens << atual;
            atual.clear();
        } else {
            atual += ch;
        }
    }
    // Adds what follows the last comma, even when empty: "S,N," gives three items.
    itens << atual;
    for (QString &item : itens) {
        item = item.trimmed();
        // The length test keeps a lone quote, which both starts and ends the text, from being cut.
        // The item "A, B" in quotes loses them and keeps its comma.
        if (item.size() >= 2 && item.startsWith(u'"') && item.endsWith(u'"'))
            item = item.mid(1, item.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return itens;
}

db::ColumnType ObterTipoColunaADO(const TInfoCampoDicionario &campo)
{
    switch (campo.Tipo) {
    case 'B': return db::ColumnType::LongVarBinary;
    case 'C': case 'c': return db::ColumnType::VarWChar;
    case 'D': case 'H': case 'R': return db::ColumnType::DateTime;
    case 'F': return db::ColumnType::Numeric;
    case 'I': return db::ColumnType::Currency;
    case 'L': return db::ColumnType::Char;
    case 'M': return db::ColumnType::LongVarChar;
    case 'N':
        // Nine digits reach 999999999, which fits a 32-bit integer (up to 2147483647); ten may
        // not, so longer numbers and those with decimals become Numeric.
        return campo.Decimais == 0 && campo.Tamanho <= 9 ? db::ColumnType::Integer : db::ColumnType::Numeric;
    case 'S': return db::ColumnType::Integer;
    default: return db::ColumnType::Empty;
    }
}

db::FieldType ObterTipoCampo(char tipo, int tamanho, int decimais)
{
    switch (tipo) {
    case 'B': return db::FieldType::Blob;
    case 'C': case 'c': case 'L': return db::FieldType::String;
    case 'D': case 'H': return db::FieldType::DateTime;
    case 'F': return db::FieldType::Float;
    case 'I': return db::FieldType::Currency;
    case 'M': return db::FieldType::Memo;
    // The same nine-digit limit as in ObterTipoColunaADO; change both together, or a field and its
    // column disagree about whole numbers.
    case 'N': return decimais == 0 && tamanho <= 9 ? db::FieldType::Integer : db::FieldType::Float;
    case 'R': return db::FieldType::Bytes;
    case 'S': return db::FieldType::Integer;
    default: return db::FieldType::Unknown;
    }
}

const std::vector<TInfoTabelaDicionario> &TabelasDoDicionario() { return dic().tabelas; }
const std::vector<TInfoCampoDicionario> &CamposDoDicionario() { return dic().campos; }

std::vector<TInfoCampoDicionario *> CamposDaTabela(const TInfoTabelaDicionario *tabela)
{
    std::vector<TInfoCampoDicionario *> campos;
    if (!tabela)
        return campos;
    auto &todos = dic().campos;
    // Stops at the table's closing entry, without which the run would go on into the next table's
    // fields.
    for (size_t i = size_t(tabela->PrimeiroCampo); i < todos.size() && !todos[i].Nome.isNull(); ++i)
        campos.push_back(&todos[i]);
    return campos;
}
const std::vector<TInfoIndiceDicionario> &IndicesDoDicionario() { return dic().indices; }

// Turns the loaded lists back into one self-contained record per table, with copies of its fields
// and indexes, in the form MontarTextoDoDicionario takes.
std::vector<TFonteTabelaDicionario> FontesDoDicionario()
{
    const auto &indices = dic().indices;
    std::vector<TFonteTabelaDicionario> fontes;
    for (const TInfoTabelaDicionario &t : dic().tabelas) {
        if (t.Nome.isNull())
            continue;
        TFonteTabelaDicionario f{t.Nome, t.Descricao, QString(), {}, {}};
        for (const TInfoCampoDicionario *c : CamposDaTabela(&t))
            f.Campos.push_back(*c);
        for (size_t i = size_t(t.PrimeiroIndice); i < indices.size() && !indices[i].Nome.isNull(); ++i)
            f.Indices.push_back(indices[i]);
        fontes.push_back(std::move(f));
    }
    return fontes;
}

// Writes the layout CarregarDicionario reads: version, revision, an empty line, the counts, then
// the tables. The end mark is left to GravarArquivoDoDicionario.
QString MontarTextoDoDicionario(const std::vector<TFonteTabelaDicionario> &tabelas, int revisao)
{
    qsizetype campos = 0, indices = 0;
    for (const auto &t : tabelas) {
        campos += qsizetype(t.Campos.size());
        indices += qsizetype(t.Indices.size());
    }
    const QString vazio;
    const QString s = QStringLiteral("S"), nao = QStringLiteral("N");
    QStringList linhas{kVersao, QString::number(revisao), QString(),
                       MontarCommaText({QString::number(tabelas.size()), QString::number(campos), QString::number(indices)})};
    for (const auto &t : tabelas) {
        linhas << QStringLiteral("Tabela") << MontarCommaText({t.Nome, t.Descricao, t.Banco, vazio});
        linhas << QStringLiteral("Campos");
        for (const auto &c : t.Campos) {
            const QString tipo = c.Tipo ? AnsiParaTexto(QByteArray(1, c.Tipo)) : QString();
            // The order of these 16 values must match the column numbers used when loading.
            linhas << MontarCommaText({c.Nome, tipo, QString::number(c.Tamanho), QString::number(c.Decimais), vazio,
                                       c.Titulo, c.ValoresAssumidos, c.Mascara, c.TabelaRelacionada,
                                       c.ChaveEstrangeira, c.DescEstrangeira, c.Chave ? s : nao, vazio, vazio,
                                       vazio, c.Item});
        }
        linhas << QStringLiteral("Indices");
        for (const auto &i : t.Indices)
            linhas << MontarCommaText({i.Nome, i.Texto, i.Indicador1 ? s : nao, i.Indicador2 ? s : nao});
    }
    return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void GravarArquivoDoDicionario(const QString &caminho, const QString &texto)
{
    bool ok = true;
    QString completo = texto;
    // Without a final break the end mark would be glued to the last line of the text.
    if (!completo.isEmpty() && !completo.endsWith(u'\n'))
        completo += QStringLiteral("\r\n");
    // Counted with the same line splitter the loader uses, so both sides agree on mixed breaks and
    // empty lines.
    completo += LinhaDoFim(qsizetype(linhasDoTexto(completo).size())) + QStringLiteral("\r\n");
    QByteArray conteudo = TextoParaAnsi(completo, &ok).toHex().toUpper();
    // Raised before the folder or file is touched, so text that cannot be encoded changes nothing
    // on disk.
    if (!ok)
        throw EErro(QStringLiteral("O texto do dicionário de dados tem caracteres fora do Windows-1252"));
    EmbaralharTexto(conteudo);
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QSaveFile f(caminho);
    // QSaveFile replaces the target only at commit, so a failed write leaves the previous file in
    // place.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw EErro(QStringLiteral("Erro ao gravar arquivo ") + doArquivo(caminho));
}

QString LerFonteDoDicionario(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Erro ao abrir arquivo '") + QDir::toNativeSeparators(caminho)
                    + QStringLiteral("' com a fonte do dicionário de dados"));
    QString texto = QString::fromUtf8(f.readAll());
    // A byte order mark left in would become part of the first line, and the version comparison
    // would fail.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    // every line ends in CR LF; an empty source is one empty line
    const Linhas linhas = linhasDoTexto(texto);
    if (linhas.empty())
        return QStringLiteral("\r\n");
    QString fonte;
    // One extra character per line covers a lone LF growing into CR LF.
    fonte.reserve(texto.size() + qsizetype(linhas.size()));
    for (const QStringView linha : linhas)
        fonte.append(linha).append(QStringLiteral("\r\n"));
    return fonte;
}
