/*
 * Finds a row's values by column name, ignoring case and accents, and builds such rows from a
 * query's result. The folded names sit in a hash table that the rows of one statement share
 * through a shared pointer, while each row holds its own values in the table's index order. A
 * lookup turns the asked name into an index, or -1, and reads the value there. Because the table
 * is shared, a row that gains a column first copies it, so no other row sees the change.
 */
#include "nfe/xml/Registro.h"

#include "platform/db/Connection.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"

#include <QHash>
#include <stdexcept>

namespace nfe {

namespace {

// Chooses the folding path: pure ASCII names fold character by character, any other name goes
// through Unicode decomposition.
bool ascii(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Only A to Z change, so 'C' (67) becomes 'c' (99). Accented letters pass untouched, which is why
// such names must be normalized before they are hashed or compared.
[[gnu::always_inline]] inline char16_t dobrar(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// A name of plain letters folds by its case alone: it is hashed and compared as it stands,
// with no folded copy made. The stored names are folded already.
struct Hash {
    using is_transparent = void;
    // Both overloads must give the same hash for the same letters, since a name stored as QString
    // is also searched by a Latin-1 literal.
    size_t operator()(QStringView s) const
    {
        size_t h = 1469598103934665603ull;
        for (QChar c : s)
            h = (h ^ dobrar(c.unicode())) * 1099511628211ull;
        return h;
    }
    size_t operator()(QLatin1StringView s) const
    {
        size_t h = 1469598103934665603ull;
        // Going through uchar keeps a byte above 0x7f from turning negative where char is signed,
        // which would widen it to another code unit.
        for (char c : s)
            h = (h ^ dobrar(char16_t(uchar(c)))) * 1099511628211ull;
        return h;
    }
};

// Has to ignore exactly the differences Hash ignores; two names equal here but hashed apart would
// never meet in the table.
struct Igual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (dobrar(a[i].unicode()) != dobrar(b[i].unicode()))
                return false;
        return true;
    }
    bool operator()(QLatin1StringView a, QStringView b) const
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (dobrar(char16_t(uchar(a.data()[i]))) != dobrar(b[i].unicode()))
                return false;
        return true;
    }
    bool operator()(QStringView a, QLatin1StringView b) const { return (*this)(b, a); }
};

QString normalizarPorInteiro(const QString &coluna)
{
    // Decomposition splits "í" into "i" and a combining accent, and the loop drops the accent:
    // "Município" ends as "municipio".
    const QString decomposta = coluna.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposta.size());
    for (QChar c : decomposta)
        if (c.category() != QChar::Mark_NonSpacing)
            r.append(c);
    return r.toCaseFolded();
}

// Names with accents are few and asked again and again: each is folded once.
QString normalizarComAcentos(const QString &coluna)
{
    // One cache per thread, so no lock is needed.
    thread_local QHash<QString, QString> feitos;
    const auto it = feitos.constFind(coluna);
    if (it != feitos.constEnd())
        return it.value();
    // Bounds the memory by dropping the whole cache; a dropped name is simply folded again when
    // next asked.
    if (feitos.size() > 4096)
        feitos.clear();
    QString r = normalizarPorInteiro(coluna);
    feitos.insert(coluna, r);
    return r;
}

} // namespace

// The folded names in an open-addressed table of a power-of-two size: a name is found by its
// hash and one or two probes, with no node to follow.
class Registro::Colunas {
public:
    // The width of a row, repeated names included, so it can exceed the number of entries.
    int Quantas = 0;

    template <class Nome>
    int Achar(Nome nome) const
    {
        // With no slots the mask would wrap around to a huge number and the first probe would read
        // out of bounds.
        if (vagas_.empty())
            return -1;
        const size_t h = Hash{}(nome), mascara = vagas_.size() - 1;
        // Ends without a counter because the table is kept at most half full, so a free slot (-1)
        // is met sooner or later.
        for (size_t i = h & mascara;; i = (i + 1) & mascara) {
            const int e = vagas_[i];
            if (e < 0)
                return -1;
            const Entrada &x = entradas_[size_t(e)];
            if (x.Hash == h && Igual{}(nome, QStringView(x.Nome)))
                return x.Indice;
        }
    }

    // A folded name whose hash is known: compared as it stands.
    int AcharDobrado(QStringView nome, size_t h) const
    {
        if (vagas_.empty())
            return -1;
        const size_t mascara = vagas_.size() - 1;
        for (size_t i = h & mascara;; i = (i + 1) & mascara) {
            const int e = vagas_[i];
            if (e < 0)
                return -1;
            const Entrada &x = entradas_[size_t(e)];
            if (x.Hash == h && QStringView(x.Nome) == nome)
                return x.Indice;
        }
    }

    // A folded name at `indice`; a name already there takes the new place.
    void Por(QString nome, int indice)
    {
        // Taken before the name is moved into its entry.
        const size_t h = Hash{}(QStringView(nome));
        // Keeps half the slots free: with 16 slots the eighth entry still fits (8 * 2 = 16), the
        // ninth (18) doubles the table to 32.
        if (vagas_.empty() || (entradas_.size() + 1) * 2 > vagas_.size())
            crescer();
        const size_t mascara = vagas_.size() - 1;
        for (size_t i = h & mascara;; i = (i + 1) & mascara) {
            int &e = vagas_[i];
            if (e < 0) {
                e = int(entradas_.size());
                entradas_.push_back({h, std::move(nome), indice});
                return;
            }
            Entrada &x = entradas_[size_t(e)];
            if (x.Hash == h && Igual{}(QStringView(nome), QStringView(x.Nome))) {
                x.Indice = indice;
                return;
            }
        }
    }

    void Reservar(size_t n)
    {
        entradas_.reserve(n);
        // The size must stay a power of two for the mask to work: n = 20 goes 16, 32, 64. A table
        // already larger is left alone.
        size_t tamanho = 16;
        while (tamanho < n * 2)
            tamanho *= 2;
        if (tamanho > vagas_.size())
            redistribuir(tamanho);
    }

private:
    struct Entrada {
        size_t Hash;
        QString Nome;
        int Indice;
    };

    void crescer() { redistribuir(vagas_.empty() ? 16 : vagas_.size() * 2); }
    void redistribuir(size_t tamanho)
    {
        // Entries stay where they are and only the slots are rebuilt, from the stored hashes.
        // Names are distinct by now, so none is compared.
        vagas_.assign(tamanho, -1);
        const size_t mascara = tamanho - 1;
        for (size_t e = 0; e < entradas_.size(); ++e) {
            size_t i = entradas_[e].Hash & mascara;
            while (vagas_[i] >= 0)
                i = (i + 1) & mascara;
            vagas_[i] = int(e);
        }
    }

    // Entries in order of arrival; vagas_ holds positions in this vector, or -1 for a free slot.
    std::vector<Entrada> entradas_;
    std::vector<int> vagas_;
};

std::shared_ptr<Registro::Colunas> Registro::ColunasDe(const std::vector<QString> &nomes)
{
    auto c = std::make_shared<Colunas>();
    c->Reservar(nomes.size());
    // A repeated name still uses up a number, so indices match column positions: for "CFOP",
    // "cfop", "UF", cfop leads to 1 and uf to 2.
    for (const QString &nome : nomes)
        c->Por(Normalizar(nome), c->Quantas++); // of two spellings of one name, the last one's value
    return c;
}

// The table must not be null. Missing values are filled with invalid variants and surplus ones
// cut, so every index the table gives lies within the values.
Registro::Registro(std::shared_ptr<Colunas> colunas, QVariantList valores) : colunas_(std::move(colunas)), valores_(std::move(valores))
{
    // a row of the statement's width keeps its values shared, not copied
    if (valores_.size() != colunas_->Quantas)
        valores_.resize(colunas_->Quantas);
}

// A model without columns gives an empty row. Otherwise the table is shared, and setting a known
// column leaves it shared.
Registro Registro::NoMolde(const Registro &modelo)
{
    Registro r;
    if (modelo.colunas_) {
        r.colunas_ = modelo.colunas_;
        r.valores_.resize(modelo.colunas_->Quantas);
    }
    return r;
}

QString Registro::Normalizar(const QString &coluna)
{
    if (!ascii(coluna))
        return normalizarComAcentos(coluna);
    QString r = coluna;
    // The outer loop looks for the first capital; the inner one folds from there to the end. For
    // "nItem" it starts at index 1.
    for (qsizetype i = 0; i < r.size(); ++i)
        if (r[i] != QChar(dobrar(r[i].unicode()))) {
            QChar *d = r.data();
            for (; i < r.size(); ++i)
                d[i] = QChar(dobrar(d[i].unicode()));
            break;
        }
    return r;
}

int Registro::indice(const QString &coluna) const
{
    if (!colunas_)
        return -1;
    // An ASCII name goes in as it stands because the table's hash and comparison fold case
    // themselves.
    return ascii(coluna) ? colunas_->Achar(QStringView(coluna)) : colunas_->Achar(QStringView(normalizarComAcentos(coluna)));
}

int Registro::Posicao(const char *coluna) const
{
    // The pointer found lies inside valores_, so the subtraction gives the column's index.
    const QVariant *x = Achar(coluna);
    return x ? int(x - valores_.constData()) : -1;
}

const QVariant *Registro::Achar(const char *coluna) const
{
    const QLatin1StringView nome(coluna);
    // Such a byte is part of a UTF-8 sequence and would be misread as Latin-1, so the name is
    // converted and takes the accent path.
    for (char c : nome)
        if (uchar(c) >= 0x80)
            return Achar(QString::fromUtf8(coluna));
    if (!colunas_)
        return nullptr;
    const int i = colunas_->Achar(nome);
    // Points into the row's own values: use it before the row is changed, as Definir may move
    // them.
    return i < 0 ? nullptr : &valores_[i];
}

// Keeps the pointer, not a copy, so the text must outlive the object. The hash is computed from
// dobrado_, which must therefore stay declared before hash_.
Registro::Nome::Nome(const char *coluna)
    : texto_(coluna), dobrado_(Normalizar(QString::fromUtf8(coluna))), hash_(Hash{}(QStringView(dobrado_)))
{
}

const QVariant *Registro::Achar(const Nome &coluna) const
{
    if (!colunas_)
        return nullptr;
    const int i = colunas_->AcharDobrado(coluna.dobrado_, coluna.hash_);
    return i < 0 ? nullptr : &valores_[i];
}

QString Registro::Bruto(const char *coluna) const
{
    const QVariant *v = Achar(coluna);
    if (!v)
        throw std::out_of_range(std::string("Campo '") + coluna + "' não encontrado");
    return TextoDoValor(*v);
}

// Overwrites a column the row has, or appends a new one at the end.
void Registro::Definir(const QString &coluna, const QVariant &valor)
{
    const int i = indice(coluna);
    if (i >= 0) {
        valores_[i] = valor;
        return;
    }
    // Copied only when another row holds the same table; otherwise that row would find a name with
    // no value behind it.
    if (!colunas_)
        colunas_ = std::make_shared<Colunas>();
    else if (colunas_.use_count() > 1)
        colunas_ = std::make_shared<Colunas>(*colunas_);
    // The count and the values grow together, so the new index is the place of the value appended
    // next.
    colunas_->Por(Normalizar(coluna), colunas_->Quantas++);
    valores_.append(valor);
}

const QVariant *Registro::Achar(const QString &coluna) const
{
    const int i = indice(coluna);
    return i < 0 ? nullptr : &valores_[i];
}

QVariant Registro::Valor(const QString &coluna) const
{
    if (const QVariant *v = Achar(coluna))
        return *v;
    throw std::out_of_range(("Campo '" + coluna + "' não encontrado").toStdString());
}

// A null column answers true but an absent one throws, so a mistyped name cannot pass for an empty
// value.
bool Registro::Nulo(const QString &coluna) const
{
    const QVariant *v = Achar(coluna);
    if (!v)
        throw std::out_of_range(("Campo '" + coluna + "' não encontrado").toStdString());
    return !v->isValid() || v->isNull();
}

QString Registro::Bruto(const QString &coluna) const
{
    // Read in place: a note of many items reads its values this way thousands of times.
    const QVariant *v = Achar(coluna);
    if (!v)
        throw std::out_of_range(("Campo '" + coluna + "' não encontrado").toStdString());
    return TextoDoValor(*v);
}

QString Registro::TextoDoValor(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString *>(v.constData());
    // toString could write a very large or very small number with an exponent; Decimal gives these
    // their text instead.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Decimal::DeDouble(v.toDouble()).TextoNatural();
    return v.toString();
}

QString Registro::Texto(const QString &coluna) const { return Aparar(Bruto(coluna)); }

// The result is a view into the caller's text and must not outlive it.
QStringView Aparado(QStringView texto)
{
    qsizetype i = 0, f = texto.size();
    // printable ASCII is never a control character: the table is asked only past it
    const auto fora = [](QChar c) { return c.unicode() <= 0x20 || (c.unicode() >= 0x7f && c.category() == QChar::Other_Control); };
    while (i < f && fora(texto[i]))
        ++i;
    // Stops at i, so a text of blanks only gives an empty view instead of crossing over.
    while (f > i && fora(texto[f - 1]))
        --f;
    return texto.sliced(i, f - i);
}

QString Aparar(const QString &texto)
{
    const QStringView v = Aparado(texto);
    // Equal sizes mean nothing was cut, so the same text is returned without a new one being made.
    return v.size() == texto.size() ? texto : v.toString();
}

std::vector<Registro> LerRegistros(db::Connection &c, const QString &sql, const QVariantMap &valores)
{
    // The map's own search heeds case, hence the walk. Of keys differing only in case the first in
    // key order wins; an unknown name gives an invalid variant.
    const db::ParamLookup parametros = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    db::Result r = c.session().execute(c, sql, parametros, 0);
    // the columns' names folded once for the statement, its rows sharing them
    std::vector<QString> nomes;
    nomes.reserve(r.columns.size());
    for (const auto &coluna : r.columns)
        nomes.push_back(coluna.name);
    const auto colunas = Registro::ColunasDe(nomes);
    std::vector<Registro> linhas;
    linhas.reserve(r.rows.size());
    // Moves each row's values out of the result, which is not read again.
    for (QVariantList &l : r.rows)
        linhas.emplace_back(colunas, std::move(l));
    return linhas;
}

} // namespace nfe
