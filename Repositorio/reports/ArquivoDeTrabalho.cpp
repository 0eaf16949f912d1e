/*
 * Turns a dataset's fields into the columns of an in-memory xBase table, and then the dataset's
 * current row into that table's record. Creating and filling are separate passes that share only
 * the folded field name, so both fold names through the same function and both let the first field
 * of a repeated name win. The table has to exist before values are copied, and each copy takes
 * just the row the dataset stands on.
 */
#include "Repositorio/reports/ArquivoDeTrabalho.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/RotinasTexto.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/xbase/Error.h"
#include "platform/xbase/Table.h"

namespace {

constexpr int kMaiorTexto = 254;

bool NomeValido(const QString &nome)
{
    // The empty test comes first because nome[0] needs at least one character.
    if (nome.isEmpty() || !nome[0].isLetter())
        return false;
    for (const QChar c : nome)
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    return true;
}

xbase::FieldInfo Descricao(const db::Dataset &dataset, const db::Field &campo, const QString &nome)
{
    xbase::FieldInfo f{nome, TipoDeCampoDBF(campo.dataType()), 0, 0};
    switch (f.type) {
    case xbase::Date: f.length = 8; break;
    case xbase::Memo: f.length = 10; break;
    case xbase::Numeric: {
        f.length = 20;
        f.decimals = 6;
        const TInfoCampoDicionario *info = DicionarioIniciado() ? ObterInfoCampo(nome, dataset.sql().join(u'\n')) : nullptr;
        if (info && info->Tamanho > 0) {
            // A dictionary width the table cannot hold is brought into its bounds.
            f.length = std::min(info->Tamanho, 20);
            // Two positions stay out of the decimals: 15 and 2 pass unchanged, 30 and 25 become 20
            // and 18, and a width of 1 gives no decimals.
            f.decimals = std::clamp(info->Decimais, 0, std::max(f.length - 2, 0));
        }
        break;
    }
    // A text of size 60 keeps 60; sizes 0 and 1000 both give 254.
    default: f.length = campo.size() > 0 && campo.size() <= kMaiorTexto ? campo.size() : kMaiorTexto;
    }
    return f;
}

}

QString NomeDeCampoDBF(const QString &nome)
{
    QString r = nome.toUpper();
    r.remove(u' ');
    // The cut comes last, so dropped blanks do not use up any of the length.
    return RemoverAcentos(r).left(xbase::MaxFieldName);
}

char TipoDeCampoDBF(db::FieldType tipo)
{
    switch (tipo) {
    case db::FieldType::Integer:
    case db::FieldType::Float: return xbase::Numeric;
    case db::FieldType::DateTime:
    case db::FieldType::TimeStamp: return xbase::Date;
    case db::FieldType::Memo:
    case db::FieldType::WideMemo: return xbase::Memo;
    default: return xbase::Character;
    }
}

std::unique_ptr<xbase::WorkTable> CriarTabelaDeTrabalho(const QString &alias, const db::Dataset &dataset)
{
    std::vector<xbase::FieldInfo> campos;
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const db::Field &campo = dataset.field(i);
        const QString nome = NomeDeCampoDBF(campo.fieldName());
        // Names are compared after folding: NumeroDoCadastro and NumeroDoCatalogo both become
        // NUMERODOCA, and only the first gets a column.
        const bool repetido = std::any_of(campos.begin(), campos.end(), [&](const xbase::FieldInfo &f) { return f.name == nome; });
        if (NomeValido(nome) && !repetido)
            campos.push_back(Descricao(dataset, campo, nome));
    }
    return std::make_unique<xbase::WorkTable>(alias, campos);
}

void CopiarValores(const db::Dataset &dataset, xbase::WorkTable &tabela)
{
    // One mark per table column; without it a later field with the same folded name would
    // overwrite the first one's value.
    std::vector<bool> copiado(size_t(tabela.fieldCount()), false);
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const db::Field &campo = dataset.field(i);
        const int j = tabela.fieldIndex(NomeDeCampoDBF(campo.fieldName()));
        if (j < 0 || copiado[size_t(j)])
            continue;
        copiado[size_t(j)] = true;
        switch (tabela.field(j).type) {
        case xbase::Date: {
            static const QDate diaZero(1899, 12, 30);
            const QDate data = campo.isNull() ? QDate() : campo.asDateTime().date();
            // The comparison is strict, so 31/12/1899 is the first date kept.
            tabela.assignDate(j, data.isValid() && data > diaZero ? data : QDate());
            break;
        }
        case xbase::Numeric: tabela.assignNumber(j, campo.asFloat()); break;
        default: tabela.assignText(j, campo.asString());
        }
    }
}
