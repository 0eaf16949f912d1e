/*
 * Opens dBASE and FoxPro tables read-only, decodes their fields and memos, and finds records by a
 * numeric key held in memory. open() checks the header, lists the fields with their offsets and
 * opens the memo file when a field needs one. read() then loads one record into a buffer, and the
 * text, number, date and memo readers work on the slice of it that raw() cuts. A successful
 * read(), top() or skip() must therefore come before a field is asked for. NumericIndex moves the
 * same table through read(), so each index step changes the record those readers see.
 */
#include "platform/xbase/Dbf.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace xbase {

namespace {

// Each code page from 0x80 up; below it every page is ASCII. The bytes Windows leaves
// undefined in 1250 and 1252 read as the control characters of the same number, as Windows
// itself reads them.
constexpr char16_t kPagina437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
constexpr char16_t kPagina850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};
constexpr char16_t kPagina852[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, 0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A, 0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E, 0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A, 0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE, 0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161, 0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
};
constexpr char16_t kPagina1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
constexpr char16_t kPagina1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Never null: a page without a table here, 0 included, gets the 850 table, so callers index the
// result unchecked. Entry 0 stands for byte 0x80 and entry 127 for 0xFF.
const char16_t *TabelaDaPagina(int pagina)
{
    switch (pagina) {
    case 437: return kPagina437;
    case 852: return kPagina852;
    case 1250: return kPagina1250;
    case 1252: return kPagina1252;
    default: return kPagina850;
    }
}

// The language drivers of the header's byte 29 and their code pages, as dBASE and FoxPro
// number them.
struct Driver {
    int driver;
    int pagina;
};
// The order matters to driverOfCodePage(), which takes the first row of a page: 1252 stands in
// four rows and answers 0x03. The other direction finds each driver once.
constexpr Driver kDrivers[] = {
    {0x01, 437}, {0x02, 850}, {0x03, 1252}, {0x57, 1252}, {0x58, 1252}, {0x59, 1252}, {0x64, 852}, {0xC8, 1250},
};

// The error pointer is optional throughout, so it is tested here and the callers need not.
void falhar(QString *erro, const QString &texto)
{
    if (erro)
        *erro = texto;
}

// One field accepted here makes open() insist on a memo file, and memoBytes() reads nothing for a
// field refused here.
bool campoDeMemo(const FieldInfo &f)
{
    // dBASE's binary and OLE memos are blocks of the memo file too; FoxPro's 'B' of eight
    // bytes is a double.
    return f.type == 'M' || f.type == 'G' || f.type == 'P' || (f.type == 'B' && f.length != 8);
}

// The file beside the table with the same name and one of the endings, in any case.
QString arquivoVizinho(const QString &tabela, const QStringList &terminacoes)
{
    // The base name runs up to the last dot, so "a.b.dbf" looks for "a.b.dbt".
    const QFileInfo info(tabela);
    const QDir pasta = info.absoluteDir();
    const QString base = info.completeBaseName();
    // The endings come in order of preference: the first is tried in any case before the second is
    // looked at.
    for (const QString &t : terminacoes) {
        const QString exato = base + u'.' + t;
        // The exact spelling is tried first and spares listing the folder. The listing serves file
        // systems that tell upper from lower case, where CLIENTES.dbf may lie beside clientes.DBT.
        if (pasta.exists(exato))
            return pasta.filePath(exato);
        for (const QString &nome : pasta.entryList(QDir::Files))
            if (nome.compare(exato, Qt::CaseInsensitive) == 0)
                return pasta.filePath(nome);
    }
    return {};
}

}

std::optional<double> readDouble(const QByteArray &bytes, int offset)
{
    // All eight bytes must lie inside the array: offset 2 needs at least 10 bytes.
    if (offset < 0 || bytes.size() < offset + 8)
        return std::nullopt;
    return qFromLittleEndian<double>(bytes.constData() + offset);
}

// Rebuilds the number by hand, since a double has no room for this layout. For -2.5 the
// significand is 0xA000000000000000 and the top word 0xC000: the sign is set, the exponent is
// 16384, and 1.25 * 2^63 scaled by 2^(16384 - 16383 - 63) gives 2.5, negated at the end.
std::optional<double> readExtended(const QByteArray &bytes, int offset)
{
    if (offset < 0 || bytes.size() < offset + 10)
        return std::nullopt;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + offset);
    // Its 64 bits are rounded to a double's 53 when converted below, so the last digits of a long
    // number may differ.
    const quint64 significando = qFromLittleEndian<quint64>(p);
    const quint16 topo = qFromLittleEndian<quint16>(p + 8);
    const bool negativo = topo & 0x8000;
    const int expoente = topo & 0x7FFF;
    // Stays 0 for a zero significand, whatever the exponent says.
    double valor = 0;
    // The highest exponent marks infinity or not-a-number. The shift drops the integer bit, so the
    // fraction alone decides between them.
    if (expoente == 0x7FFF)
        valor = (significando << 1) == 0 ? HUGE_VAL : std::nan("");
    else if (significando != 0)
        // The integer bit is explicit: the significand is a whole number scaled by 2^-63.
        valor = std::ldexp(double(significando), (expoente == 0 ? 1 : expoente) - 16383 - 63);
    return negativo ? -valor : valor;
}

std::optional<int> readCounter(const QByteArray &bytes)
{
    // The marker keeps ordinary text from being taken for a number. The bytes 2C 01 followed by
    // 'i' give 0x012C, which is 300.
    if (bytes.size() < 3 || bytes.at(2) != 'i')
        return std::nullopt;
    return int(qFromLittleEndian<qint16>(bytes.constData()));
}

bool oemCodePage(int page)
{
    return page == 437 || page == 850 || page == 852;
}

// The 0 for an unknown driver is not a page: DbfTable::codePage() turns it into 850.
int codePageOfDriver(int driver)
{
    for (const Driver &d : kDrivers)
        if (d.driver == driver)
            return d.pagina;
    return 0;
}

int driverOfCodePage(int page)
{
    for (const Driver &d : kDrivers)
        if (d.pagina == page)
            return d.driver;
    return 0;
}

// One byte becomes one character, so the text is as long as the field and column positions hold.
// In page 850 the byte 0x80 gives U+00C7.
QString fromCodePage(int page, const QByteArray &bytes)
{
    const char16_t *tabela = TabelaDaPagina(page);
    QString texto;
    texto.reserve(bytes.size());
    for (char c : bytes) {
        // A plain char may be signed: without the cast a byte from 0x80 up would be negative, pass
        // the ASCII test and come out as a wrong character.
        const auto b = static_cast<unsigned char>(c);
        texto += b < 0x80 ? QChar(b) : QChar(tabela[b - 0x80]);
    }
    return texto;
}

QByteArray toCodePage(int page, const QString &text)
{
    const char16_t *tabela = TabelaDaPagina(page);
    const char16_t *fim = tabela + 128;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            bytes += char(c.unicode());
            continue;
        }
        // The place in the table gives the byte: U+00C7 is found at 0 in page 850 and becomes
        // 0x80.
        const char16_t *achado = std::find(tabela, fim, c.unicode());
        bytes += achado == fim ? '?' : char(0x80 + (achado - tabela));
    }
    return bytes;
}

QString fromCodePage850(const QByteArray &bytes)
{
    return fromCodePage(850, bytes);
}

QByteArray toCodePage850(const QString &text)
{
    return toCodePage(850, text);
}

std::unique_ptr<DbfTable> DbfTable::open(const QString &path, QString *error)
{
    // The constructor is private, so std::make_unique can't be used. Each early return below
    // destroys the table and closes what it had opened.
    std::unique_ptr<DbfTable> t(new DbfTable);
    t->file_.setFileName(path);
    if (!t->file_.open(QIODevice::ReadOnly)) {
        falhar(error, t->file_.errorString());
        return nullptr;
    }
    const QByteArray cabecalho = t->file_.read(32);
    if (cabecalho.size() < 32) {
        falhar(error, QStringLiteral("not a dBASE table"));
        return nullptr;
    }
    const auto *h = reinterpret_cast<const uchar *>(cabecalho.constData());
    // The file's count is unsigned; one past the range of int turns negative here and is refused
    // below.
    t->recordCount_ = int(qFromLittleEndian<quint32>(h + 4));
    t->headerLength_ = qFromLittleEndian<quint16>(h + 8);
    t->recordLength_ = qFromLittleEndian<quint16>(h + 10);
    t->languageDriver_ = h[29];
    const int versao = h[0];
    // The shortest header is the 32 fixed bytes plus the mark that ends the field list, 33 in all.
    // The shortest record is its deletion mark alone.
    if (t->recordCount_ < 0 || t->headerLength_ < 33 || t->recordLength_ < 1) {
        falhar(error, QStringLiteral("not a dBASE table"));
        return nullptr;
    }
    // Each field starts where the one before ends: widths of 10 and 5 give offsets 1 and 11 and
    // need a record of 16 bytes.
    int deslocamento = 1;   // after the deletion mark
    while (true) {
        // One byte is read first because the list ends in a lone carriage return, not in a whole
        // 32-byte entry. A file that ends before that mark is refused.
        const QByteArray d = t->file_.read(1);
        if (d.isEmpty()) {
            falhar(error, QStringLiteral("not a dBASE table"));
            return nullptr;
        }
        if (d.at(0) == '\r')
            break;
        const QByteArray resto = t->file_.read(31);
        if (resto.size() < 31) {
            falhar(error, QStringLiteral("not a dBASE table"));
            return nullptr;
        }
        const QByteArray campo = d + resto;
        FieldInfo f;
        // The name ends at its first zero byte or after 11 bytes. The bounded length is needed
        // because a name that fills its place has no zero after it.
        f.name = QString::fromLatin1(campo.left(11).constData(), int(qstrnlen(campo.constData(), 11))).trimmed().toUpper();
        f.type = campo.at(11);
        // Widths from 128 up would turn negative without the unsigned cast and spoil the offsets
        // that follow.
        f.length = static_cast<uchar>(campo.at(16));
        f.decimals = static_cast<uchar>(campo.at(17));
        t->fields_.push_back(f);
        t->offsets_.push_back(deslocamento);
        deslocamento += f.length;
    }
    // Fields may fill less than the record but not more, or raw() would cut past the end of the
    // buffer.
    if (deslocamento > t->recordLength_) {
        falhar(error, QStringLiteral("not a dBASE table"));
        return nullptr;
    }
    t->alias_ = QFileInfo(path).completeBaseName().toUpper();
    // A table with no memo field opens without looking for a memo file; with one, a missing memo
    // file fails the whole opening.
    if (std::any_of(t->fields_.begin(), t->fields_.end(), campoDeMemo)) {
        // FoxPro's tables name their memo file .FPT; dBASE's .DBT.
        const bool fox = versao == 0xF5 || versao == 0x30 || versao == 0x31 || versao == 0x32;
        // The version sets just the order of the search. openMemo() picks the layout by the ending
        // of the file found.
        const QString memo = arquivoVizinho(path, fox ? QStringList{QStringLiteral("fpt"), QStringLiteral("dbt")}
                                                      : QStringList{QStringLiteral("dbt"), QStringLiteral("fpt")});
        if (memo.isEmpty()) {
            falhar(error, QStringLiteral("memo file of %1 not found").arg(path));
            return nullptr;
        }
        if (!t->openMemo(memo)) {
            // The message is copied out before the return destroys the table that holds it.
            falhar(error, t->memoError_);
            return nullptr;
        }
    }
    return t;
}

// Any result but Success sets eof_, after which raw() gives empty fields and recordNumber() gives
// 0.
int DbfTable::read(int record)
{
    // Out of range is an ordinary end, not an error. NumericIndex relies on it and asks for record
    // 0 to leave the table past its end.
    if (record < 1 || record > recordCount_) {
        eof_ = true;
        buffer_.clear();
        return EndOfFile;
    }
    // The position is worked out in 64 bits, as a large table passes the range of int. With a
    // header of 97 bytes and records of 50, record 3 starts at 97 + 2 * 50 = 197.
    if (!file_.seek(qint64(headerLength_) + qint64(record - 1) * recordLength_)) {
        eof_ = true;
        return ReadError;
    }
    QByteArray b = file_.read(recordLength_);
    // A record the header counts but the file holds in part, or not at all, is a ReadError, not
    // the end of the table.
    if (b.size() != recordLength_) {
        eof_ = true;
        buffer_.clear();
        return ReadError;
    }
    // The buffer and the record number change together, and just after a whole record has arrived.
    buffer_ = std::move(b);
    record_ = record;
    eof_ = false;
    return Success;
}

int DbfTable::top()
{
    // An empty table gives EndOfFile, since record 1 is already past a count of 0.
    return read(1);
}

int DbfTable::skip()
{
    // record_ still holds the last record read, so without this test a step after read(0) would go
    // on from there instead of staying at the end.
    if (eof_)
        return EndOfFile;
    return read(record_ + 1);
}

QByteArray DbfTable::raw(int index) const
{
    // The end is tested first because the buffer may be empty then. Otherwise the slice has the
    // field's full width, padding included.
    if (eof_ || index < 0 || index >= fieldCount())
        return {};
    return buffer_.mid(offsets_[size_t(index)], fields_[size_t(index)].length);
}

QString DbfTable::fieldText(int index) const
{
    return fromCodePage(codePage(), raw(index));
}

bool DbfTable::openMemo(const QString &path)
{
    memoFile_.setFileName(path);
    if (!memoFile_.open(QIODevice::ReadOnly)) {
        memoError_ = memoFile_.errorString();
        return false;
    }
    const QByteArray h = memoFile_.read(512);
    // The last header byte used below is at offset 21, the second byte of the block size at 20.
    if (h.size() < 22) {
        memoError_ = QStringLiteral("not a memo file: %1").arg(path);
        return false;
    }
    const auto *p = reinterpret_cast<const uchar *>(h.constData());
    // The ending decides the byte order and the place of the block size: big-endian at 6 for .FPT,
    // little-endian at 20 otherwise, where a size under 64 leaves the default of 512.
    foxMemo_ = path.endsWith(QLatin1String(".fpt"), Qt::CaseInsensitive);
    if (foxMemo_)
        memoBlockSize_ = qFromBigEndian<quint16>(p + 6);
    else if (const int tamanho = qFromLittleEndian<quint16>(p + 20); tamanho >= 64)
        memoBlockSize_ = tamanho;   // dBASE IV writes its block size; III always 512
    // A size of zero would put each memo at the start of the file.
    if (memoBlockSize_ < 1) {
        memoError_ = QStringLiteral("not a memo file: %1").arg(path);
        return false;
    }
    return true;
}

qint64 DbfTable::memoBlock(int index) const
{
    const QByteArray b = raw(index);
    if (b.size() == 4)   // Visual FoxPro keeps the block as a number
        return qFromLittleEndian<quint32>(b.constData());
    // Otherwise the block is written in digits, padded with blanks: "        12" is block 12. A
    // blank field fails to convert and gives 0, meaning no memo.
    bool ok = false;
    const qint64 bloco = QString::fromLatin1(b).trimmed().toLongLong(&ok);
    return ok ? bloco : 0;
}

QByteArray DbfTable::memoBytes(int index) const
{
    // Cleared on each call, so memoError() speaks of the latest memo and tells an empty one from a
    // failed one.
    memoError_.clear();
    if (index < 0 || index >= fieldCount() || !campoDeMemo(fields_[size_t(index)]) || !memoFile_.isOpen())
        return {};
    const qint64 bloco = memoBlock(index);
    // Block 0 holds the memo file's own header, so it can't be a memo.
    if (bloco <= 0)
        return {};
    // Blocks are counted from the start of the file: block 12 of 512 bytes starts at 6144.
    const qint64 inicio = bloco * memoBlockSize_;
    if (!memoFile_.seek(inicio)) {
        memoError_ = QStringLiteral("memo block %1 out of the file").arg(bloco);
        return {};
    }
    // Shared by the layouts that state their length: it records the error and gives the empty
    // result.
    const auto curto = [&] {
        memoError_ = QStringLiteral("memo block %1 cut short").arg(bloco);
        return QByteArray();
    };
    if (foxMemo_) {
        // Eight bytes go before the text, with its big-endian length in the last four. That length
        // leaves out the eight bytes, so 0 is an empty memo and no error.
        const QByteArray h = memoFile_.read(8);
        if (h.size() < 8)
            return curto();
        const quint32 tamanho = qFromBigEndian<quint32>(h.constData() + 4);
        const QByteArray texto = memoFile_.read(tamanho);
        return texto.size() == qint64(tamanho) ? texto : curto();
    }
    // Peeked, not read: a dBASE III memo has no block header, and its first eight bytes are
    // already text.
    const QByteArray h = memoFile_.peek(8);
    // The size 4 is given because the mark ends in a zero byte, which would otherwise be taken for
    // the end of the string.
    if (h.size() == 8 && h.startsWith(QByteArray("\xFF\xFF\x08\x00", 4))) {
        // dBASE IV: the length counts the block's own eight bytes
        const quint32 tamanho = qFromLittleEndian<quint32>(h.constData() + 4);
        // Tested before the subtraction, which is unsigned and would wrap to a huge length. A
        // stated length of 20 leaves 12 bytes of text.
        if (tamanho < 8)
            return curto();
        memoFile_.skip(8);
        const QByteArray texto = memoFile_.read(tamanho - 8);
        return texto.size() == qint64(tamanho - 8) ? texto : curto();
    }
    // dBASE III: the text runs to its end mark, over as many blocks as it takes.
    QByteArray texto;
    while (true) {
        const QByteArray parte = memoFile_.read(memoBlockSize_);
        // The end of the file closes the text as well as the mark does, with no error set.
        if (parte.isEmpty())
            return texto;
        if (const int fim = parte.indexOf(char(0x1A)); fim >= 0)
            return texto + parte.left(fim);
        texto += parte;
    }
}

double DbfTable::number(int index) const
{
    // Checked here as well as in raw(), because the field's description is taken first.
    if (index < 0 || index >= fieldCount())
        return 0;
    const FieldInfo &f = fields_[size_t(index)];
    const QByteArray b = raw(index);
    // The width is tested along with the type: past the end raw() is empty, so the binary layouts
    // are passed over and the value is read from empty text.
    if (f.type == 'B' && b.size() == 8)
        return *readDouble(b);
    if (f.type == 'I' && b.size() == 4)
        return qFromLittleEndian<qint32>(b.constData());
    // A stored 12345678 reads as 1234.5678.
    if (f.type == 'Y' && b.size() == 8)   // currency: four decimals kept as a whole number
        return double(qFromLittleEndian<qint64>(b.constData())) / 10000.0;
    return readNumber(fromCodePage(codePage(), b));
}

QDateTime DbfTable::dateTime(int index) const
{
    const QByteArray b = raw(index);
    if (b.size() != 8)
        return {};
    // The day comes first, then the time: 43200000 milliseconds is noon.
    const qint32 dia = qFromLittleEndian<qint32>(b.constData());
    const qint32 ms = qFromLittleEndian<qint32>(b.constData() + 4);
    // blanks (0x20202020) and zeros are an empty field; a day or time out of range is none
    if (dia <= 0 || dia == 0x20202020 || ms < 0 || ms >= 86400000)
        return {};
    const QDate data = QDate::fromJulianDay(dia);
    if (!data.isValid())
        return {};
    // The field holds no time zone, so the result is in local time.
    return QDateTime(data, QTime::fromMSecsSinceStartOfDay(ms));
}

// Unlike number(), it does not look at the field's type: the caller must know that the eight bytes
// are a double and not digits.
double DbfTable::binaryDouble(int index) const
{
    const QByteArray b = raw(index);
    if (b.size() != 8)
        return 0;
    return qFromLittleEndian<double>(b.constData());
}

int NumericIndex::build(DbfTable &table, int field)
{
    // The index keeps a pointer, so the table must outlive it. Building moves the table, which
    // ends on its last record.
    table_ = &table;
    entries_.clear();
    for (int r = 1; r <= table.recordCount(); ++r) {
        if (const int c = table.read(r); c != Success)
            return c;
        entries_.emplace_back(table.number(field), r);
    }
    // Records were added in ascending order and a stable sort keeps them so: a key found in
    // records 2 and 7 gives 2 first.
    std::stable_sort(entries_.begin(), entries_.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // No record is current yet: a skip() before the first seek() gives EndOfFile.
    position_ = entries_.size();
    return Success;
}

int NumericIndex::readAt(size_t position)
{
    position_ = position;
    if (position_ >= entries_.size()) {
        // Record 0 puts the table past its end too, so its fields read empty instead of showing
        // the record before.
        table_->read(0);
        return EndOfFile;
    }
    return table_->read(entries_[position_].second);
}

// The key must match exactly, as a double. With the keys 10, 20, 20 and 30, seek(20) stops on the
// first 20. seek(25) returns EndOfFile but leaves the table on the record of 30, from which skip()
// goes on.
int NumericIndex::seek(double key)
{
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const std::pair<double, int> &e, double k) { return e.first < k; });
    if (it == entries_.end() || it->first != key) {
        readAt(size_t(it - entries_.begin()));
        return EndOfFile;
    }
    return readAt(size_t(it - entries_.begin()));
}

// It runs on into larger keys, so a caller who wants the records of one key must compare the key
// after each step.
int NumericIndex::skip()
{
    return readAt(position_ + 1);
}

}
