// Dataset routing: which connection a dataset runs on, and the dictionary's set-up of its fields.
#include "Repositorio/core/ModuloDados.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/RotinasSQL.h"
#include "platform/db/Catalog.h"
#include "platform/db/Error.h"

#include <memory>
#include <vector>

namespace {
// Compares addresses: a dataset counts as bound only to this very Connection object, not to
// another one opened on the same database.
bool ligadoA(const db::Dataset &d, const db::Connection &c) { return d.connection() == &c; }

// Either part may come back empty; callers look a field up in the dictionary only when both are
// filled.
struct Origem {
    QString tabela, campo;
};

// Where a result column comes from: "T.C" splits; a bare name belongs to the entry's table.
Origem origemDoCampo(const db::Dataset &d, const QString &campo, const TInfoTabelaDicionario *entrada)
{
    // Every opening asks this of each field: the answer depends on the text alone.
    thread_local QHash<QString, QHash<QString, QString>> lidas;
    const QString sql = d.sqlText();
    // The whole store is dropped past 512 statements, and before the reference below is taken,
    // since clearing later would leave that reference dangling.
    if (lidas.size() > 512)
        lidas.clear();
    QHash<QString, QString> &doSql = lidas[sql];
    auto achada = doSql.constFind(campo);
    // An empty answer is stored as well, so a field whose origin can't be found is not parsed
    // again on the next opening.
    if (achada == doSql.constEnd())
        achada = doSql.insert(campo, ObterCampoOrigemSQL(sql, campo));
    const QString &origem = *achada;
    const qsizetype ponto = origem.indexOf(u'.');
    // Splits at the first point: "T.C" gives T and C. A bare "C" takes the entry's table, or an
    // empty one when the statement's table is not in the dictionary.
    if (ponto >= 0)
        return {origem.left(ponto), origem.mid(ponto + 1)};
    return {entrada ? entrada->Nome : QString(), origem};
}

// A table name set on the dataset settles the matter: when the dictionary doesn't know it, the
// result is null and the SQL is not tried instead.
const TInfoTabelaDicionario *entradaDoDataSet(const db::Dataset &d)
{
    const TInfoTabelaDicionario *e = nullptr;
    if (!d.tableName().isEmpty())
        e = ObterInfoTabela(d.tableName());
    if (!e && d.tableName().isEmpty())
        e = ObterInfoTabela(ExtrairTabelaDoSQL(d.sqlText()));
    return e;
}
}

QString TModuloDados::ObterNomeBanco(bool geral) const
{
    // The leading :: reaches the free function; without it the name would resolve to this member.
    // Only the connection string is read, so the operator's connections answer even for datasets
    // on the administrator ones.
    return ::ObterNomeBanco((geral ? Geral : Empresa).connectionString());
}

void TModuloDados::SubstituirTabelasQVR(QStringList &linhas) const
{
    ::SubstituirTabelasQVR(linhas, ObterNomeBanco(true));
}

void TModuloDados::LigarDataSet(db::Dataset &dataset)
{
    // The handlers hold a bare pointer to this module, so a dataset linked here must not be opened
    // after the module is gone.
    dataset.beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    dataset.afterOpen.set([this](db::Dataset &d) { DoAfterOpen(d); });
}

void TModuloDados::DoBeforeOpen(db::Dataset &dataset)
{
    if (dataset.commandKind() == db::CommandKind::Text) {
        QStringList linhas = dataset.sql();
        RemoverLinhasCNS(linhas);
        if (linhas != dataset.sql())
            dataset.setSql(linhas);
    }
    // Resolved after the clean-up above, so the lines it removed have no say in which table, and
    // thus which connection, is chosen.
    const TInfoTabelaDicionario *entrada = !dataset.tableName().isEmpty()
                                               ? ObterInfoTabela(dataset.tableName())
                                               : ObterInfoTabela(ExtrairTabelaDoSQL(dataset.sqlText()));
    // An administrator connection is kept only when it matches the table's side. A dataset on
    // GeralAdm stays there for a general table but moves to Empresa for a company one; a dataset
    // on EmpresaAdm moves to Geral for a general table. A table without an entry is treated as a
    // company one.
    if (entrada && entrada->Geral) {
        if (!ligadoA(dataset, GeralAdm))
            dataset.setConnection(&Geral);
    } else if (!ligadoA(dataset, EmpresaAdm)) {
        dataset.setConnection(&Empresa);
    }
    if (!dataset.sqlText().trimmed().isEmpty()) {
        QStringList linhas = dataset.sql();
        SubstituirTabelasQVR(linhas);
        if (linhas != dataset.sql())
            dataset.setSql(linhas);
    }
    // A blank "Geral" parameter overrides the choice made above: general tables are then opened on
    // Empresa as well, and only a dataset already on EmpresaAdm keeps its connection.
    if (ParametrosEmpresa.isActive()) {
        db::Field *geral = ParametrosEmpresa.findField(QStringLiteral("Geral"));
        if (geral && geral->asString().trimmed().isEmpty() && !ligadoA(dataset, EmpresaAdm))
            dataset.setConnection(&Empresa);
    }
    if (!entrada)
        return;
    // Called for its side effect, so the result is ignored: it widens the dictionary's sizes to
    // the real columns', and the loop below reads those sizes. It raises when the dictionary lists
    // fields for a table the catalogue can't locate, which stops the opening.
    VerificarColunasDaTabela(entrada);
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        db::Field &f = dataset.field(i);
        if (!f.isPersistent())
            continue;
        const TInfoCampoDicionario *info = nullptr;
        if (dataset.commandKind() == db::CommandKind::Table) {
            info = ObterInfoCampo(f.fieldName(), dataset.tableName());
        } else {
            const Origem o = origemDoCampo(dataset, f.fieldName(), entrada);
            if (!o.tabela.isEmpty() && !o.campo.isEmpty())
                info = ObterInfoCampo(o.campo, o.tabela);
        }
        // Sizes only grow: with 30 in the dictionary, a field of 20 becomes 30 and one of 40 stays
        // as it is.
        if (info && f.isStringType() && f.size() < info->Tamanho)
            f.setSize(info->Tamanho);
    }
}

namespace {

// What the dictionary says of a statement's fields, by their places: every editor of a kind
// opens its data sets over the same statements and fields, so the look-ups are made once for all.
struct PlanoDoDicionario {
    QStringList nomes;  // the fields the plan was made over, in their order then
    bool tipoTabela = false;
    // Runs parallel to nomes, with null where the dictionary has nothing for the field, so places
    // stay aligned.
    std::vector<const TInfoCampoDicionario *> infos;  // by the field's place
    // For fields B, X, A and a table listing A, B this holds 2, 0; X is left out.
    std::vector<int> ordem;  // the places of the fields the table lists, in its order
};

// The plan resolved over one dataset's fields: a detail emptied where it stands is opened again
// at every new record of its master, over the same fields.
struct CamposNoDicionario {
    QString tabela, sql;
    quint64 dicionario = 0;
    bool tipoTabela = false;
    // Bare pointers into the dataset's own fields: they hold only for the field generation this
    // object is stored under.
    std::vector<std::pair<db::Field *, const TInfoCampoDicionario *>> campos;
    std::vector<db::Field *> ordem;   // the fields the table lists, in its order
};

// The order counts as well as the names, because a plan refers to fields by place; the comparison
// is case-sensitive.
bool MesmosNomes(const db::Dataset &dataset, const QStringList &nomes)
{
    if (nomes.size() != dataset.fieldCount())
        return false;
    for (int i = 0; i < dataset.fieldCount(); ++i)
        if (dataset.field(i).fieldName() != nomes.at(i))
            return false;
    return true;
}

std::shared_ptr<const PlanoDoDicionario> montarPlano(const db::Dataset &dataset, const QString &tabela, const QString &sql)
{
    auto plano = std::make_shared<PlanoDoDicionario>();
    PlanoDoDicionario &p = *plano;
    const TInfoTabelaDicionario *entrada = entradaDoDataSet(dataset);
    const bool comTabela = !tabela.isEmpty();
    // A dataset with a table name is of the table kind without further question; only plain
    // statements are put to EhDataSetTipoTabela.
    p.tipoTabela = comTabela || EhDataSetTipoTabela(tabela, sql);
    p.infos.reserve(size_t(dataset.fieldCount()));
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const db::Field &f = dataset.field(i);
        p.nomes << f.fieldName();
        const TInfoCampoDicionario *info = nullptr;
        if (comTabela) {
            info = ObterInfoCampo(f.fieldName(), tabela);
        } else {
            const Origem o = origemDoCampo(dataset, f.fieldName(), entrada);
            if (!o.tabela.isEmpty() && !o.campo.isEmpty())
                info = ObterInfoCampo(o.campo, o.tabela);
        }
        p.infos.push_back(info);
    }
    // Walks the dictionary's list, not the dataset's, so the places come out in dictionary order;
    // listed fields that the dataset lacks are skipped.
    if (p.tipoTabela && entrada)
        for (const TInfoCampoDicionario *campo : CamposDaTabela(entrada))
            if (const db::Field *f = dataset.findField(campo->Nome))
                p.ordem.push_back(f->index());
    return plano;
}

std::shared_ptr<const PlanoDoDicionario> planoDoDicionario(const db::Dataset &dataset, const QString &tabela, const QString &sql)
{
    // by statement and table, for the dictionary loaded; a statement opened over other fields
    // (fields of its own added, or moved) has a plan of its own beside
    thread_local QHash<QString, std::vector<std::shared_ptr<const PlanoDoDicionario>>> planos;
    thread_local quint64 dicionario = 0;
    // Plans hold pointers to dictionary entries, so a new dictionary generation drops them all,
    // and so does passing 512 texts.
    if (dicionario != GeracaoDoDicionario() || planos.size() > 512) {
        planos.clear();
        dicionario = GeracaoDoDicionario();
    }
    // The separator keeps different pairs apart: without it, table "AB" with text "C" and table
    // "A" with text "BC" would share a key.
    std::vector<std::shared_ptr<const PlanoDoDicionario>> &doTexto = planos[tabela + u'\x1f' + sql];
    for (const auto &p : doTexto)
        if (MesmosNomes(dataset, p->nomes))
            return p;
    // At most eight field layouts are kept for one text, and the oldest goes first. A caller still
    // holding that plan keeps it alive through its shared pointer.
    if (doTexto.size() >= 8)
        doTexto.erase(doTexto.begin());
    doTexto.push_back(montarPlano(dataset, tabela, sql));
    return doTexto.back();
}

std::shared_ptr<const CamposNoDicionario> camposNoDicionario(db::Dataset &dataset)
{
    // each field set has a generation of its own, never given to another dataset
    // (shared: an opening the masks make meanwhile may add to the list)
    thread_local QHash<quint64, std::shared_ptr<const CamposNoDicionario>> lidos;
    const quint64 geracao = dataset.fieldsGeneration();
    const QString sql = dataset.sqlText();
    auto achado = lidos.find(geracao);
    // The generation alone is not enough: the statement, the table name or the dictionary may have
    // changed while the fields stayed the same. On a mismatch the list is built again and replaces
    // the one under the same key.
    if (achado != lidos.end() && (*achado)->dicionario == GeracaoDoDicionario() && (*achado)->tabela == dataset.tableName()
        && (*achado)->sql == sql)
        return *achado;
    // Clears only when a new key is about to be added; replacing an existing one doesn't make the
    // store grow.
    if (achado == lidos.end() && lidos.size() > 256)
        lidos.clear();
    auto lido = std::make_shared<CamposNoDicionario>();
    CamposNoDicionario &c = *lido;
    c.tabela = dataset.tableName();
    c.sql = sql;
    c.dicionario = GeracaoDoDicionario();
    const std::shared_ptr<const PlanoDoDicionario> plano = planoDoDicionario(dataset, c.tabela, c.sql);
    c.tipoTabela = plano->tipoTabela;
    c.campos.reserve(plano->infos.size());
    // Indexing the plan by place is valid because its names were matched to, or built from, these
    // same fields in this order.
    for (int i = 0; i < dataset.fieldCount(); ++i)
        c.campos.emplace_back(&dataset.field(i), plano->infos[size_t(i)]);
    c.ordem.reserve(plano->ordem.size());
    for (const int i : plano->ordem)
        c.ordem.push_back(&dataset.field(i));
    lidos.insert(geracao, lido);
    return lido;
}

}

void TModuloDados::DoAfterOpen(db::Dataset &dataset)
{
    // The local shared pointer keeps the list alive through the loops, even if a nested opening
    // clears the store it came from.
    const std::shared_ptr<const CamposNoDicionario> dic = camposNoDicionario(dataset);
    const bool tipoTabela = dic->tipoTabela;
    for (const auto &[f, info] : dic->campos) {
        if (info) {
            AplicarMascaraCampo(*f, info);
            // The title replaces the label only while the label is still the column's own name, so
            // one set elsewhere is kept.
            if (!info->Titulo.isEmpty() && f->displayLabel().compare(info->Nome, Qt::CaseInsensitive) == 0)
                f->setDisplayLabel(info->Titulo);
            if (info->Titulo.isEmpty() && tipoTabela)
                f->setVisible(false);
            f->setRequired(false);
        } else {
            AplicarMascaraCampo(*f, nullptr);
            // With tag 9, fields unknown to the dictionary keep their visibility; otherwise a
            // table-kind dataset hides them.
            if (dataset.tag() != 9 && tipoTabela)
                f->setVisible(false);
        }
    }
    // The listed fields take the first places in dictionary order. Working with pointers keeps
    // this right while the moves change the fields' places.
    int posicao = 0;
    for (db::Field *f : dic->ordem)
        dataset.moveField(*f, posicao++);
    bool algumVisivel = false;
    for (int i = 0; i < dataset.fieldCount() && !algumVisivel; ++i)
        algumVisivel = dataset.field(i).visible();
    // When nothing is left visible, every field is shown, including those hidden before the
    // opening, so the dataset never ends up with no visible field at all.
    if (!algumVisivel)
        for (int i = 0; i < dataset.fieldCount(); ++i)
            dataset.field(i).setVisible(true);
}

// The administrator's counterpart of DoBeforeOpen: it picks only between GeralAdm and EmpresaAdm,
// leaves the connection alone when the table has no entry, and neither removes lines nor touches
// field sizes.
void TModuloDados::DoBeforeAdmOpen(db::Dataset &dataset)
{
    if (const TInfoTabelaDicionario *entrada = !dataset.tableName().isEmpty()
                                                   ? ObterInfoTabela(dataset.tableName())
                                                   : ObterInfoTabela(ExtrairTabelaDoSQL(dataset.sqlText())))
        dataset.setConnection(entrada->Geral ? &GeralAdm : &EmpresaAdm);
    if (!dataset.sqlText().trimmed().isEmpty()) {
        QStringList linhas = dataset.sql();
        SubstituirTabelasQVR(linhas);
        if (linhas != dataset.sql())
            dataset.setSql(linhas);
    }
}

void TModuloDados::AplicarMascarasDoDicionario(db::Dataset &dataset) const
{
    const TInfoTabelaDicionario *entrada = entradaDoDataSet(dataset);
    const bool comTabela = !dataset.tableName().isEmpty();
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        db::Field &f = dataset.field(i);
        if (!f.isStringType() || !f.editMask().isEmpty())
            continue;
        const TInfoCampoDicionario *info = nullptr;
        if (comTabela) {
            info = ObterInfoCampo(f.fieldName(), dataset.tableName());
        } else {
            const Origem o = origemDoCampo(dataset, f.fieldName(), entrada);
            if (!o.tabela.isEmpty() && !o.campo.isEmpty())
                info = ObterInfoCampo(o.campo, o.tabela);
        }
        // Fields without an entry must not go on: given null, AplicarMascaraCampo would still set
        // the edit mask, from the field's name or an empty text.
        if (info && !info->Mascara.isEmpty())
            AplicarMascaraCampo(f, info);
    }
}

void TModuloDados::AplicarMascaraCampo(db::Field &campo, const TInfoCampoDicionario *info) const
{
    const QString fonte = info ? info->Mascara : campo.fieldName();
    // A field without an entry always ends in this branch. One with an entry does so only if the
    // dictionary gives a mask and the field has none yet; otherwise it falls through to the number
    // formats, where info is therefore never null.
    if (!info || (!fonte.isEmpty() && campo.editMask().isEmpty())) {
        QString mascara;
        TPlanoDeContasEmVigor *emVigor = PlanoDeContas();
        db::Field *plano = emVigor && fonte.compare(QLatin1String("MASCPCONTA"), Qt::CaseInsensitive) == 0
                               ? emVigor->CampoDaMascaraDoPlanoDeTrabalho()
                               : nullptr;
        if (plano && !plano->isNull()) {
            mascara = plano->asString();
        } else if (info && ParametrosEmpresa.isActive()) {
            // The dictionary's mask may be the name of a company parameter, whose value is then
            // the real mask.
            if (db::Field *p = ParametrosEmpresa.findField(fonte))
                mascara = p->asString().trimmed();
        }
        // With no value found, the dictionary's text is itself the mask, as "99/99" would be. A
        // text starting with MASC is taken for a parameter name, so it is not used literally and
        // the mask stays empty.
        if (info && mascara.isEmpty() && !fonte.startsWith(QLatin1String("MASC"), Qt::CaseInsensitive))
            mascara = fonte;
        const QString convertida = ConverterMascara(mascara, campo.isStringType());
        campo.setEditMask(convertida);
        return;
    }
    // Currency without decimals in the dictionary gets four places, and only where no format is
    // set. Other numeric fields have both formats overwritten: 2 decimals give ",#0.00", and 0 or
    // less gives ",#0.".
    if (info->Decimais <= 0 && campo.dataType() == db::FieldType::Currency) {
        if (campo.displayFormat().isEmpty())
            campo.setDisplayFormat(QStringLiteral(",#0.0000"));
        if (campo.editFormat().isEmpty())
            campo.setEditFormat(QStringLiteral(",#0.0000"));
    } else if (campo.isNumericType()) {
        const QString formato = QStringLiteral(",#0.") + QString(info->Decimais > 0 ? info->Decimais : 0, u'0');
        campo.setDisplayFormat(formato);
        campo.setEditFormat(formato);
    }
}

bool TModuloDados::ExisteTabelaNoBanco(const TInfoTabelaDicionario *tabela)
{
    if (!tabela)
        return false;
    // Administrator connections come first when open. A general table falls back from GeralAdm to
    // Geral, then EmpresaAdm, then Empresa.
    const db::Connection &c = tabela->Geral ? (GeralAdm.isConnected() ? GeralAdm : Geral.isConnected() ? Geral : EmpresaAdm.isConnected() ? EmpresaAdm : Empresa)
                                            : (EmpresaAdm.isConnected() ? EmpresaAdm : Empresa);
    // Plain names reach the shared tables too, as the statements do.
    return db::Catalog(c).locate(tabela->Nome).has_value();
}

namespace {

// The table's columns as the catalogue of the company connection keeps them.
std::shared_ptr<const db::TableInfo> TabelaDoCatalogo(const db::Connection &c, const QString &tabela)
{
    const db::Catalog catalogo(c);
    const auto local = catalogo.locate(tabela);
    if (!local)
        throw db::Error(QStringLiteral("Tabela '%1' não existe no banco de dados").arg(tabela));
    const QString banco = local->first == QLatin1String("main") ? QString() : local->first;
    if (auto lidas = catalogo.tableColumns(local->second, banco))
        return lidas;
    // Never returns null: when the columns can't be read the caller gets an empty, newly made
    // table, so each field then counts as missing.
    return std::make_shared<const db::TableInfo>();
}

std::vector<db::ColumnInfo> ColunasDoCatalogo(const db::Connection &c, const QString &tabela)
{
    // Returned by value because the shared reading may be released once this statement ends.
    return TabelaDoCatalogo(c, tabela)->columns;
}

// Checks and widens at once: the dictionary's field is changed to fit a larger column.
bool ConfereComAColuna(TInfoCampoDicionario *campo, const db::ColumnInfo &coluna)
{
    const db::ColumnType esperado = ObterTipoColunaADO(*campo);
    if (esperado == db::ColumnType::VarWChar
        && (coluna.type == db::ColumnType::Char || coluna.type == db::ColumnType::VarChar
            || coluna.type == db::ColumnType::VarWChar)) {
        // With 30 in the dictionary, a column of 50 raises it to 50 and passes, while one of 20
        // leaves 30 and fails. A fixed-length column fails even when wide enough, though the size
        // is still taken over.
        if (coluna.definedSize >= campo->Tamanho)
            campo->Tamanho = coluna.definedSize;
        return !(coluna.definedSize < campo->Tamanho || coluna.fixedLength);
    }
    if (coluna.type != esperado)
        return false;
    if (esperado == db::ColumnType::Numeric) {
        // Precision and scale widen separately: a 10,2 field over a 12,4 column becomes 12,4 and
        // passes; over 12,1 it becomes 12,2 and fails.
        const bool confere = !(coluna.precision < campo->Tamanho || coluna.scale < campo->Decimais);
        campo->Tamanho = qMax(campo->Tamanho, coluna.precision);
        campo->Decimais = qMax(campo->Decimais, coluna.scale);
        return confere;
    }
    return true;
}

// A false result has two meanings, told apart by existe: the column is missing, or it is there but
// doesn't fit.
bool ConfereColuna(TInfoCampoDicionario *campo, const std::vector<db::ColumnInfo> &colunas, bool &existe)
{
    existe = false;
    for (const db::ColumnInfo &coluna : colunas)
        if (coluna.name.compare(campo->Nome, Qt::CaseInsensitive) == 0) {
            existe = true;
            return ConfereComAColuna(campo, coluna);
        }
    return false;
}

}

bool TModuloDados::VerificarColunasDaTabela(const TInfoTabelaDicionario *tabela)
{
    // One reading of the catalogue serves every field of the table: this runs at every opening.
    const std::vector<TInfoCampoDicionario *> campos = CamposDaTabela(tabela);
    // Returns before the catalogue is read, so a table with no listed fields passes even if the
    // database doesn't have it.
    if (campos.empty())
        return true;
    const std::shared_ptr<const db::TableInfo> lidas = TabelaDoCatalogo(EmpresaAdm.isConnected() ? EmpresaAdm : Empresa, tabela->Nome);
    // The check only widens the dictionary's sizes to the columns': over the same columns (the
    // catalogue keeps them until the schema changes) and the same dictionary it finds the same.
    struct Verificada {
        // Weak, so this record doesn't keep an old reading alive. Once that reading is released,
        // lock() gives null, which never equals the current one, and the check runs again.
        std::weak_ptr<const db::TableInfo> colunas;
        quint64 dicionario = 0;
        bool todas = false;
    };
    thread_local QHash<const TInfoTabelaDicionario *, Verificada> verificadas;
    if (const auto v = verificadas.constFind(tabela);
        v != verificadas.cend() && v->dicionario == GeracaoDoDicionario() && v->colunas.lock() == lidas)
        return v->todas;
    const std::vector<db::ColumnInfo> &colunas = lidas->columns;
    QHash<QString, const db::ColumnInfo *> porNome;
    porNome.reserve(qsizetype(colunas.size()));
    // The first of several columns whose names differ only in case wins, as in ConfereColuna. The
    // pointers stay valid because lidas holds the columns until the end.
    for (const db::ColumnInfo &coluna : colunas)
        if (const QString k = coluna.name.toCaseFolded(); !porNome.contains(k))
            porNome.insert(k, &coluna);
    bool todas = true;
    // Doesn't stop at the first failure: the remaining fields still have to be widened, as
    // DoBeforeOpen relies on their sizes.
    for (TInfoCampoDicionario *campo : campos) {
        const db::ColumnInfo *coluna = porNome.value(campo->Nome.toCaseFolded());
        if (!coluna || !ConfereComAColuna(campo, *coluna))
            todas = false;
    }
    if (verificadas.size() > 1024)
        verificadas.clear();
    verificadas.insert(tabela, {lidas, GeracaoDoDicionario(), todas});
    return todas;
}

// Checks a single field without the record kept above, reading the columns on each call; raises
// when the table itself can't be located.
bool TModuloDados::VerificarColuna(TInfoCampoDicionario *campo, const QString &tabela, bool &existe)
{
    return ConfereColuna(campo, ColunasDoCatalogo(EmpresaAdm.isConnected() ? EmpresaAdm : Empresa, tabela), existe);
}
