#include "platform/db/Dataset.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite_p.h"
#include "platform/db/Values_p.h"
#include "platform/db/tsql/Functions.h"

#include <QHash>
#include <algorithm>
#include <climits>
#include <optional>

namespace db {

namespace {

struct Row {
    qint64 id = 0;
    QVariantList values;    // by slot
    QVariantList original;  // as read from the database
    std::vector<bool> changed;
    RowStatus status = RowStatus::Unchanged;
    qint64 seq = 0;         // order of the change in the cache
};

using RowPtr = std::shared_ptr<Row>;

RowPtr copyRow(const Row &r)
{
    return std::make_shared<Row>(r);
}

QString fieldKey(const QString &name)
{
    return tsql::fold(name.trimmed());
}

// Where cached updates go: the base table, the slotCount written and the key.
struct Target {
    QString schema, table;
    std::vector<int> writable;  // slotCount of fields of the base table
    QHash<int, QString> columnOf;
    std::vector<int> key;
    int identity = -1;
};

}

struct Dataset::Snapshot {
    int slotCount = 0;
    std::vector<Row> rows, deleted;
    std::optional<Row> buffer;
    int cur = -1, insertAt = -1;
    DatasetState state = DatasetState::Inactive;
    bool modified = false, bof = true, eof = true;
};

struct Dataset::Impl {
    std::vector<ResultColumn> columns;
    int slotCount = 0;
    std::vector<RowPtr> rows;
    std::vector<RowPtr> deleted;
    int cur = -1;
    RowPtr buffer;       // the row being edited or inserted
    int insertAt = -1;
    qint64 nextId = 1, nextSeq = 1;
    std::vector<DataSource *> sources;
    Row *calcRow = nullptr;
    std::optional<QVariantList> masterValues;
    std::optional<Target> target;

    Result fetch(Dataset &ds);
    void loadRows(Dataset &ds, Result &r);
    void notifyState(Dataset &ds);
    void notifyData(Dataset &ds, Field *f);
    void calc(Dataset &ds, Row &r);
    void checkActive(const Dataset &ds) const;
    void checkCanModify(const Dataset &ds) const;
    void checkBrowseMode(Dataset &ds);
    void setState(Dataset &ds, DatasetState s);
    void position(Dataset &ds, int index);
    const Target &resolveTarget(Dataset &ds);
    void write(Dataset &ds, Row &row, RowStatus op, qint64 *identity);
    void applySort(Dataset &ds);
    void takeMasterValues(Dataset &ds);
    std::optional<int> find(Dataset &ds, const QString &fields, const QVariant &values, int options) const;

    Row *current() const
    {
        if (calcRow)
            return calcRow;
        if (buffer)
            return buffer.get();
        return cur >= 0 && cur < int(rows.size()) ? rows[size_t(cur)].get() : nullptr;
    }
    RowPtr newRow()
    {
        auto r = std::make_shared<Row>();
        r->id = nextId++;
        r->values = QVariantList(slotCount);
        r->original = QVariantList(slotCount);
        r->changed.assign(size_t(slotCount), false);
        return r;
    }
};

Dataset::Dataset(const QString &name) : d(std::make_unique<Impl>()), name_(name) {}

Dataset::~Dataset()
{
    if (masterSource_) {
        auto &details = masterSource_->details_;
        details.erase(std::remove(details.begin(), details.end(), this), details.end());
    }
    for (DataSource *s : std::vector<DataSource *>(d->sources))
        s->setDataset(nullptr);
    if (connection_) {
        auto &list = connection_->datasets_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void Dataset::setConnection(Connection *c)
{
    if (c == connection_)
        return;
    if (isActive())
        close();
    if (connection_) {
        auto &list = connection_->datasets_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    connection_ = c;
    if (connection_)
        connection_->datasets_.push_back(this);
}

void Dataset::setSql(const QStringList &lines)
{
    if (lines == sql_)
        return;
    if (isActive())
        close();
    sql_ = lines;
    kind_ = CommandKind::Text;
    params_.parseFrom(sqlText());
}

void Dataset::setSqlLine(int index, const QString &line)
{
    if (index < 0)
        return;
    QStringList lines = sql_;
    while (lines.size() <= index)
        lines.append(QString());
    lines[index] = line;
    setSql(lines);
}

Field &Dataset::addField(const QString &name, FieldType type, int size)
{
    if (isActive())
        throw Error(QStringLiteral("%1: não é possível executar esta operação com o conjunto de dados aberto").arg(name_));
    if (findField(name))
        throw Error(QStringLiteral("%1: nome de campo duplicado '%2'").arg(name_, name));
    fields_.push_back(std::make_unique<Field>(*this, name, type, size));
    fields_.back()->setPersistent(true);
    return *fields_.back();
}

Field *Dataset::findField(const QString &name) const
{
    const QString key = fieldKey(name);
    for (const auto &f : fields_)
        if (fieldKey(f->fieldName()) == key)
            return f.get();
    return nullptr;
}

Field &Dataset::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw Error(QStringLiteral("%1: campo '%2' não encontrado").arg(name_, name));
}

void Dataset::moveField(Field &f, int position)
{
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const auto &p) { return p.get() == &f; });
    if (it == fields_.end())
        return;
    std::unique_ptr<Field> owned = std::move(*it);
    fields_.erase(it);
    position = std::clamp(position, 0, int(fields_.size()));
    fields_.insert(fields_.begin() + position, std::move(owned));
}

QStringList Dataset::fieldNames() const
{
    QStringList out;
    for (const auto &f : fields_)
        out.append(f->fieldName());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Opening

namespace {

FieldType inferType(const std::vector<QVariantList> &rows, int column, int *size)
{
    *size = 0;
    FieldType type = FieldType::Unknown;
    for (const QVariantList &row : rows) {
        const QVariant &v = row[column];
        if (v.isNull())
            continue;
        FieldType t;
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            t = (v.toLongLong() > INT_MAX || v.toLongLong() < INT_MIN) ? FieldType::LargeInt : FieldType::Integer;
            break;
        case QMetaType::Double:
            t = FieldType::Float;
            break;
        case QMetaType::QByteArray:
            t = FieldType::Blob;
            break;
        case QMetaType::QDate:
            t = FieldType::Date;
            break;
        case QMetaType::QDateTime:
            t = FieldType::DateTime;
            break;
        case QMetaType::Bool:
            t = FieldType::Boolean;
            break;
        default:
            t = FieldType::WideString;
            *size = std::max(*size, int(v.toString().size()));
        }
        if (type == FieldType::Unknown || (type == FieldType::Integer && t == FieldType::LargeInt)
            || (type == FieldType::Integer && t == FieldType::Float))
            type = t;
    }
    if (type == FieldType::Unknown)
        type = FieldType::WideString;
    if (type == FieldType::WideString && *size == 0)
        *size = 255;
    return type;
}

}

void Dataset::open()
{
    if (isActive())
        return;
    beforeOpen(*this);
    d->target.reset();
    d->takeMasterValues(*this);
    Result result = d->fetch(*this);
    // fields: persistent ones bound by name, dynamic ones made for the other columns
    d->columns = result.columns;
    std::vector<std::unique_ptr<Field>> kept;
    for (auto &f : fields_)
        if (f->isPersistent())
            kept.push_back(std::move(f));
    fields_ = std::move(kept);
    for (auto &f : fields_)
        f->slot_ = -1;
    QHash<QString, std::vector<ColumnInfo>> tableColumns;
    auto columnInfo = [&](const ResultColumn &c) -> std::optional<ColumnInfo> {
        if (c.table.isEmpty() || !connection_)
            return std::nullopt;
        const QString k = c.database + u'.' + c.table;
        if (!tableColumns.contains(k))
            tableColumns.insert(k, connection_->catalog().columns(c.table, c.database));
        for (const ColumnInfo &ci : tableColumns[k])
            if (ci.name.compare(c.column, Qt::CaseInsensitive) == 0)
                return ci;
        return std::nullopt;
    };
    const int columnCount = int(result.columns.size());
    for (int i = 0; i < columnCount; ++i) {
        const ResultColumn &c = result.columns[size_t(i)];
        Field *f = findField(c.name);
        if (f && f->slot_ >= 0)
            f = nullptr;  // a repeated column name: the first keeps the field
        if (f && f->kind() != FieldKind::Data)
            continue;
        if (!f) {
            if (findField(c.name))
                continue;
            FieldType type = FieldType::Unknown;
            int size = 0;
            std::optional<ColumnInfo> info = columnInfo(c);
            if (!info && !c.declaredType.isEmpty())
                info = describeDeclaredType(c.declaredType);
            if (info && info->type != ColumnType::Empty) {
                type = fieldTypeOf(*info);
                if (isTextType(type))
                    size = info->definedSize;
            } else {
                type = inferType(result.rows, i, &size);
            }
            fields_.push_back(std::make_unique<Field>(*this, c.name, type, size));
            f = fields_.back().get();
            if (info)
                f->setRequired(!info->nullable && !info->identity && info->defaultValue.isNull());
        }
        f->slot_ = i;
        f->setOrigin(c.table, c.column);
    }
    int slotCount = columnCount;
    for (auto &f : fields_) {
        if (f->kind() == FieldKind::Calculated)
            f->slot_ = slotCount++;
        else if (f->kind() == FieldKind::Data && f->slot_ < 0) {
            const QString missing = f->fieldName();
            fields_.erase(std::remove_if(fields_.begin(), fields_.end(), [](const auto &p) { return !p->isPersistent(); }),
                          fields_.end());
            throw Error(QStringLiteral("%1: campo '%2' não encontrado").arg(name_, missing));
        }
    }
    d->slotCount = slotCount;
    d->loadRows(*this, result);
    state_ = DatasetState::Browse;
    bof_ = true;
    eof_ = d->rows.empty();
    modified_ = false;
    d->notifyState(*this);
    d->notifyData(*this, nullptr);
    afterOpen(*this);
    if (!d->rows.empty())
        afterScroll(*this);
}

Result Dataset::Impl::fetch(Dataset &ds)
{
    if (!ds.connection_)
        throw Error(QStringLiteral("%1: falta a conexão").arg(ds.name_));
    if (!ds.connection_->isConnected())
        ds.connection_->open();
    Session &session = ds.connection_->session();
    ParamLookup lookup = [&ds](const QString &n) {
        const Param *p = ds.params_.find(n);
        return p ? toStorage(p->type(), p->value()) : QVariant();
    };
    switch (ds.kind_) {
    case CommandKind::Table:
        return session.execute(*ds.connection_, QStringLiteral("select * from ") + ds.tableName_, lookup, ds.timeout_);
    case CommandKind::StoredProc: {
        QVariantMap inputs, outputs;
        for (const Param &p : ds.params_)
            if (p.direction() == ParamDirection::Input || p.direction() == ParamDirection::InputOutput)
                inputs.insert(p.name().startsWith(u'@') ? p.name().mid(1) : p.name(), p.value());
        std::vector<Rowset> rowsets;
        session.call(*ds.connection_, ds.procedureName_, inputs, outputs, rowsets);
        for (auto it = outputs.cbegin(); it != outputs.cend(); ++it) {
            Param *p = ds.params_.find(it.key());
            if (!p)
                p = &ds.params_.add(Param(it.key(), FieldType::Unknown, ParamDirection::Output));
            p->setValue(it.value());
        }
        Result r;
        if (!rowsets.empty()) {
            r.hasRows = true;
            for (const QString &c : rowsets.front().columns)
                r.columns.push_back({c, {}, {}, {}, {}});
            r.rows = std::move(rowsets.front().rows);
        }
        return r;
    }
    case CommandKind::Text:
        break;
    }
    return session.execute(*ds.connection_, ds.sqlText(), lookup, ds.timeout_);
}

void Dataset::Impl::loadRows(Dataset &ds, Result &r)
{
    rows.clear();
    deleted.clear();
    buffer.reset();
    cur = -1;
    insertAt = -1;
    rows.reserve(r.rows.size());
    for (QVariantList &values : r.rows) {
        RowPtr row = newRow();
        for (const auto &f : ds.fields_)
            if (f->kind() == FieldKind::Data && f->slot_ >= 0 && f->slot_ < values.size())
                row->values[f->slot_] = toFieldValue(f->dataType(), values[f->slot_], false);
        row->original = row->values;
        calc(ds, *row);
        rows.push_back(std::move(row));
    }
    cur = rows.empty() ? -1 : 0;
    applySort(ds);
    if (!rows.empty())
        cur = 0;
}

void Dataset::Impl::notifyState(Dataset &ds)
{
    if (ds.controlsDisabled())
        return;
    for (DataSource *s : std::vector<DataSource *>(sources))
        s->notifyStateChange();
}

void Dataset::Impl::notifyData(Dataset &ds, Field *f)
{
    if (ds.controlsDisabled())
        return;
    for (DataSource *s : std::vector<DataSource *>(sources))
        s->notifyDataChange(f);
}

void Dataset::Impl::calc(Dataset &ds, Row &r)
{
    bool any = false;
    for (const auto &f : ds.fields_)
        if (f->kind() == FieldKind::Calculated && f->slot_ >= 0) {
            r.values[f->slot_] = QVariant();
            any = true;
        }
    if (!any || !ds.onCalcFields)
        return;
    Row *previous = calcRow;
    calcRow = &r;
    try {
        ds.onCalcFields(ds);
    } catch (...) {
        calcRow = previous;
        throw;
    }
    calcRow = previous;
}

void Dataset::Impl::checkActive(const Dataset &ds) const
{
    if (!ds.isActive())
        throw Error(QStringLiteral("%1: não é possível executar esta operação com o conjunto de dados fechado").arg(ds.name_));
}

void Dataset::Impl::checkCanModify(const Dataset &ds) const
{
    if (ds.lockType_ == LockType::ReadOnly)
        throw Error(QStringLiteral("%1: não é possível modificar um conjunto de dados somente leitura").arg(ds.name_));
}

void Dataset::Impl::checkBrowseMode(Dataset &ds)
{
    checkActive(ds);
    if (ds.state_ == DatasetState::Edit || ds.state_ == DatasetState::Insert) {
        for (DataSource *s : std::vector<DataSource *>(sources))
            s->notifyUpdateData();
        if (ds.modified_)
            ds.post();
        else
            ds.cancel();
    }
}

void Dataset::Impl::setState(Dataset &ds, DatasetState s)
{
    if (ds.state_ == s)
        return;
    ds.state_ = s;
    notifyState(ds);
}

void Dataset::Impl::position(Dataset &ds, int index)
{
    cur = rows.empty() ? -1 : std::clamp(index, 0, int(rows.size()) - 1);
    ds.bof_ = rows.empty() || cur == 0;
    ds.eof_ = rows.empty();
}

void Dataset::Impl::takeMasterValues(Dataset &ds)
{
    if (!ds.masterSource_)
        return;
    Dataset *master = ds.masterSource_->dataset();
    QVariantList values;
    for (Param &p : ds.params_) {
        Field *f = master ? master->findField(p.name()) : nullptr;
        if (!f)
            continue;
        const QVariant v = master->isActive() && !master->isEmpty() ? f->value() : QVariant();
        p.setValue(v);
        values.append(v);
    }
    masterValues = values;
}

void Dataset::close()
{
    if (!isActive())
        return;
    beforeClose(*this);
    state_ = DatasetState::Inactive;
    d->rows.clear();
    d->deleted.clear();
    d->buffer.reset();
    d->cur = -1;
    d->target.reset();
    d->masterValues.reset();
    bof_ = eof_ = true;
    modified_ = false;
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(), [](const auto &f) { return !f->isPersistent(); }),
                  fields_.end());
    for (auto &f : fields_)
        f->slot_ = -1;
    d->notifyState(*this);
    d->notifyData(*this, nullptr);
    afterClose(*this);
}

void Dataset::refresh()
{
    d->checkBrowseMode(*this);
    QVariantList key;
    const QStringList keys = keyFields_.isEmpty() && fieldCount() ? QStringList{field(0).fieldName()} : keyFields_;
    if (!isEmpty())
        for (const QString &k : keys)
            key.append(fieldByName(k).value());
    const int oldRecNo = recNo();
    d->takeMasterValues(*this);
    Result result = d->fetch(*this);
    if (result.columns.size() != d->columns.size()) {
        // the statement changed shape: open it again
        close();
        open();
        return;
    }
    d->loadRows(*this, result);
    modified_ = false;
    d->position(*this, oldRecNo - 1);
    if (!key.isEmpty()) {
        QVariant wanted = key.size() == 1 ? key.first() : QVariant(key);
        if (auto i = d->find(*this, keys.join(u';'), wanted, 0))
            d->position(*this, *i);
    }
    d->notifyData(*this, nullptr);
}

void Dataset::execSQL()
{
    if (kind_ == CommandKind::StoredProc) {
        execProc();
        return;
    }
    if (!connection_)
        throw Error(QStringLiteral("%1: falta a conexão").arg(name_));
    if (!connection_->isConnected())
        connection_->open();
    const QString text = kind_ == CommandKind::Table ? QStringLiteral("select * from ") + tableName_ : sqlText();
    const Result r = connection_->session().execute(*connection_, text, [this](const QString &n) {
        const Param *p = params_.find(n);
        return p ? toStorage(p->type(), p->value()) : QVariant();
    }, timeout_);
    rowsAffected_ = r.rowsAffected;
}

void Dataset::execProc()
{
    if (!connection_)
        throw Error(QStringLiteral("%1: falta a conexão").arg(name_));
    if (!connection_->isConnected())
        connection_->open();
    QVariantMap inputs, outputs;
    for (const Param &p : params_)
        if (p.direction() == ParamDirection::Input || p.direction() == ParamDirection::InputOutput)
            inputs.insert(p.name().startsWith(u'@') ? p.name().mid(1) : p.name(), p.value());
    std::vector<Rowset> rowsets;
    connection_->session().call(*connection_, procedureName_, inputs, outputs, rowsets);
    for (auto it = outputs.cbegin(); it != outputs.cend(); ++it) {
        Param *p = params_.find(it.key());
        if (!p)
            p = &params_.add(Param(it.key(), FieldType::Unknown, ParamDirection::Output));
        p->setValue(it.value());
    }
}

void Dataset::prepare()
{
    if (!connection_)
        throw Error(QStringLiteral("%1: falta a conexão").arg(name_));
    if (!connection_->isConnected())
        connection_->open();
    if (kind_ == CommandKind::StoredProc) {
        if (procedureName_.trimmed().isEmpty())
            throw Error(QStringLiteral("%1: nenhum procedimento armazenado foi indicado.").arg(name_));
        if (!findProcedure(procedureName_))
            throw Error(QStringLiteral("Não foi possível localizar o procedimento armazenado '%1'.").arg(procedureName_));
        return;
    }
    const QString text = kind_ == CommandKind::Table ? QStringLiteral("select * from ") + tableName_ : sqlText();
    connection_->session().prepare(*connection_, text);
}

// ---------------------------------------------------------------------------------------------
// Navigation

void Dataset::first()
{
    d->checkBrowseMode(*this);
    beforeScroll(*this);
    d->position(*this, 0);
    bof_ = true;
    d->notifyData(*this, nullptr);
    afterScroll(*this);
}

void Dataset::last()
{
    d->checkBrowseMode(*this);
    beforeScroll(*this);
    d->position(*this, int(d->rows.size()) - 1);
    bof_ = d->rows.size() <= 1;
    eof_ = true;
    d->notifyData(*this, nullptr);
    afterScroll(*this);
}

void Dataset::next()
{
    moveBy(1);
}

void Dataset::prior()
{
    moveBy(-1);
}

void Dataset::moveBy(int n)
{
    d->checkBrowseMode(*this);
    if (n == 0 || (n > 0 && eof_) || (n < 0 && bof_))
        return;
    beforeScroll(*this);
    const int size = int(d->rows.size());
    const int target = d->cur + n;
    if (target >= size) {
        d->cur = size - 1;
        eof_ = true;
        bof_ = size == 0;
    } else if (target < 0) {
        d->cur = size ? 0 : -1;
        bof_ = true;
        eof_ = size == 0;
    } else {
        d->cur = target;
        bof_ = eof_ = false;
    }
    d->notifyData(*this, nullptr);
    afterScroll(*this);
}

bool Dataset::isEmpty() const
{
    return d->rows.empty() && state_ != DatasetState::Insert;
}

int Dataset::recordCount() const
{
    return isActive() ? int(d->rows.size()) : -1;
}

int Dataset::recNo() const
{
    if (state_ == DatasetState::Insert)
        return d->insertAt + 1;
    return d->cur + 1;
}

void Dataset::setRecNo(int n)
{
    d->checkBrowseMode(*this);
    if (n < 1 || n > int(d->rows.size()) || n == recNo())
        return;
    beforeScroll(*this);
    d->position(*this, n - 1);
    bof_ = n == 1;
    d->notifyData(*this, nullptr);
    afterScroll(*this);
}

Bookmark Dataset::bookmark() const
{
    if (state_ == DatasetState::Insert || d->cur < 0)
        return 0;
    return d->rows[size_t(d->cur)]->id;
}

void Dataset::gotoBookmark(Bookmark b)
{
    d->checkBrowseMode(*this);
    auto it = std::find_if(d->rows.begin(), d->rows.end(), [b](const RowPtr &r) { return r->id == b; });
    if (it == d->rows.end())
        throw Error(QStringLiteral("%1: registro não encontrado").arg(name_));
    beforeScroll(*this);
    d->position(*this, int(it - d->rows.begin()));
    bof_ = eof_ = false;
    d->notifyData(*this, nullptr);
    afterScroll(*this);
}

bool Dataset::bookmarkValid(Bookmark b) const
{
    return b != 0 && std::any_of(d->rows.begin(), d->rows.end(), [b](const RowPtr &r) { return r->id == b; });
}

std::optional<int> Dataset::Impl::find(Dataset &ds, const QString &fields, const QVariant &values, int options) const
{
    std::vector<Field *> fs;
    for (const QString &name : fields.split(u';', Qt::SkipEmptyParts))
        fs.push_back(&ds.fieldByName(name.trimmed()));
    QVariantList wanted;
    if (fs.size() > 1 || values.typeId() == QMetaType::QVariantList)
        wanted = values.toList();
    else
        wanted = {values};
    if (int(wanted.size()) != int(fs.size()))
        throw Error(QStringLiteral("%1: número de valores diferente do número de campos").arg(ds.name_));
    const bool folded = options & int(LocateOption::CaseInsensitive);
    const bool partial = options & int(LocateOption::PartialKey);
    for (int i = 0; i < int(rows.size()); ++i) {
        const Row &r = *rows[size_t(i)];
        bool all = true;
        for (size_t k = 0; k < fs.size() && all; ++k) {
            const Field &f = *fs[k];
            const QVariant v = f.slot_ >= 0 ? r.values[f.slot_] : QVariant();
            const QVariant w = wanted[int(k)];
            if (v.isNull() || w.isNull()) {
                all = v.isNull() && w.isNull();
            } else if (f.isStringType() || f.dataType() == FieldType::Memo || f.dataType() == FieldType::WideMemo
                       || w.typeId() == QMetaType::QString) {
                QString a = v.toString(), b = w.toString();
                if (isDateType(f.dataType()) || isIntegerType(f.dataType()) || isFloatType(f.dataType())) {
                    all = sameValue(v, toFieldValue(f.dataType(), w, false));
                    continue;
                }
                if (folded)
                    a = tsql::fold(a), b = tsql::fold(b);
                all = partial ? a.startsWith(b) : a == b;
            } else {
                all = compareValues(v, toFieldValue(f.dataType(), w, false)) == 0;
            }
        }
        if (all)
            return i;
    }
    return std::nullopt;
}

bool Dataset::locate(const QString &fields, const QVariant &values, int options)
{
    d->checkBrowseMode(*this);
    const auto i = d->find(*this, fields, values, options);
    if (!i)
        return false;
    beforeScroll(*this);
    d->position(*this, *i);
    bof_ = eof_ = false;
    d->notifyData(*this, nullptr);
    afterScroll(*this);
    return true;
}

QVariant Dataset::lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields)
{
    d->checkActive(*this);
    const auto i = d->find(*this, keyFields, keyValues, 0);
    if (!i)
        return {};
    const Row &r = *d->rows[size_t(*i)];
    QVariantList out;
    for (const QString &name : resultFields.split(u';', Qt::SkipEmptyParts)) {
        const Field &f = fieldByName(name.trimmed());
        out.append(f.slot_ >= 0 ? r.values[f.slot_] : QVariant());
    }
    return out.size() == 1 ? out.first() : QVariant(out);
}

void Dataset::enableControls()
{
    if (controlsDisabled_ == 0)
        return;
    if (--controlsDisabled_ == 0) {
        d->notifyState(*this);
        d->notifyData(*this, nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Values

QVariant Dataset::currentValue(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    const Field &f = *fields_[size_t(fieldIndex)];
    const Row *r = d->current();
    if (!r || f.slot_ < 0 || f.slot_ >= r->values.size())
        return {};
    return r->values[f.slot_];
}

QVariant Dataset::currentOldValue(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    const Field &f = *fields_[size_t(fieldIndex)];
    const Row *r = d->current();
    if (!r || f.slot_ < 0 || f.slot_ >= r->original.size())
        return {};
    return r->original[f.slot_];
}

void Dataset::storeValue(int fieldIndex, const QVariant &v)
{
    Field &f = *fields_.at(size_t(fieldIndex));
    if (d->calcRow) {
        if (f.kind() == FieldKind::Calculated && f.slot_ >= 0)
            d->calcRow->values[f.slot_] = toFieldValue(f.dataType(), v, false);
        return;
    }
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        throw Error(QStringLiteral("%1: o conjunto de dados não está em modo de edição ou inserção").arg(name_));
    if (f.kind() == FieldKind::Lookup || f.slot_ < 0)
        throw Error(QStringLiteral("%1: o campo '%2' não pode ser modificado").arg(name_, f.fieldName()));
    if (f.readOnly())
        throw Error(QStringLiteral("O campo '%1' não pode ser modificado").arg(f.displayLabel()));
    Row &row = *d->buffer;
    const QVariant converted = toFieldValue(f.dataType(), v, true);
    const QVariant previous = row.values[f.slot_];
    row.values[f.slot_] = converted;
    try {
        f.onValidate(f);
    } catch (...) {
        row.values[f.slot_] = previous;
        throw;
    }
    row.changed[size_t(f.slot_)] = true;
    modified_ = true;
    f.onChange(f);
    d->calc(*this, row);
    d->notifyData(*this, &f);
}

void Dataset::attachDataSource(DataSource *ds)
{
    if (std::find(d->sources.begin(), d->sources.end(), ds) == d->sources.end())
        d->sources.push_back(ds);
}

void Dataset::detachDataSource(DataSource *ds)
{
    d->sources.erase(std::remove(d->sources.begin(), d->sources.end(), ds), d->sources.end());
}

// ---------------------------------------------------------------------------------------------
// Editing

void Dataset::append()
{
    d->checkBrowseMode(*this);
    d->checkCanModify(*this);
    startInsert(int(d->rows.size()));
}

void Dataset::insert()
{
    d->checkBrowseMode(*this);
    d->checkCanModify(*this);
    startInsert(d->cur < 0 ? 0 : d->cur);
}

void Dataset::startInsert(int position)
{
    beforeInsert(*this);
    beforeScroll(*this);
    d->buffer = d->newRow();
    d->buffer->status = RowStatus::Inserted;
    d->insertAt = position;
    d->setState(*this, DatasetState::Insert);
    onNewRecord(*this);
    modified_ = false;
    d->notifyData(*this, nullptr);
    afterInsert(*this);
    afterScroll(*this);
}

void Dataset::edit()
{
    d->checkActive(*this);
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return;
    if (d->rows.empty()) {
        insert();
        return;
    }
    d->checkCanModify(*this);
    beforeEdit(*this);
    d->buffer = copyRow(*d->rows[size_t(d->cur)]);
    d->setState(*this, DatasetState::Edit);
    modified_ = false;
    d->notifyData(*this, nullptr);
    afterEdit(*this);
}

void Dataset::post()
{
    d->checkActive(*this);
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    for (DataSource *s : std::vector<DataSource *>(d->sources))
        s->notifyUpdateData();
    beforePost(*this);
    for (const auto &f : fields_) {
        if (f->required() && f->kind() == FieldKind::Data && f->slot_ >= 0 && d->buffer->values[f->slot_].isNull()
            && f->dataType() != FieldType::AutoInc) {
            Error e(QStringLiteral("O campo \"%1\" deve ser preenchido.").arg(f->displayLabel()), ErrorCategory::NotNull, 0);
            e.setConstraint(f->originTable(), {f->originColumn().isEmpty() ? f->fieldName() : f->originColumn()});
            throw e;
        }
    }
    RowPtr row = d->buffer;
    if (state_ == DatasetState::Insert) {
        if (lockType_ == LockType::BatchOptimistic) {
            row->status = RowStatus::Inserted;
            row->seq = d->nextSeq++;
        } else {
            qint64 identity = 0;
            d->write(*this, *row, RowStatus::Inserted, &identity);
            lastIdentity_ = identity;
            row->original = row->values;
            row->changed.assign(row->changed.size(), false);
            row->status = RowStatus::Unchanged;
        }
        d->rows.insert(d->rows.begin() + std::clamp(d->insertAt, 0, int(d->rows.size())), row);
        d->cur = std::clamp(d->insertAt, 0, int(d->rows.size()) - 1);
    } else {
        if (lockType_ == LockType::BatchOptimistic) {
            if (modified_) {
                if (row->status == RowStatus::Unchanged)
                    row->status = RowStatus::Modified;
                row->seq = d->nextSeq++;
            }
        } else if (modified_) {
            d->write(*this, *row, RowStatus::Modified, nullptr);
            row->original = row->values;
            row->changed.assign(row->changed.size(), false);
        }
        d->rows[size_t(d->cur)] = row;
    }
    d->buffer.reset();
    modified_ = false;
    bof_ = eof_ = false;
    d->calc(*this, *row);
    d->setState(*this, DatasetState::Browse);
    d->notifyData(*this, nullptr);
    afterPost(*this);
}

void Dataset::cancel()
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    beforeCancel(*this);
    d->buffer.reset();
    modified_ = false;
    d->position(*this, d->cur);
    d->setState(*this, DatasetState::Browse);
    d->notifyData(*this, nullptr);
    afterCancel(*this);
}

void Dataset::remove()
{
    d->checkActive(*this);
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    if (d->rows.empty())
        throw Error(QStringLiteral("%1: não é possível executar esta operação em um conjunto de dados vazio").arg(name_));
    d->checkCanModify(*this);
    d->checkBrowseMode(*this);
    beforeDelete(*this);
    beforeScroll(*this);
    RowPtr row = d->rows[size_t(d->cur)];
    if (lockType_ == LockType::BatchOptimistic) {
        if (row->status != RowStatus::Inserted) {
            row->status = RowStatus::Deleted;
            row->seq = d->nextSeq++;
            d->deleted.push_back(row);
        }
    } else {
        d->write(*this, *row, RowStatus::Deleted, nullptr);
    }
    d->rows.erase(d->rows.begin() + d->cur);
    d->position(*this, d->cur);
    eof_ = d->rows.empty() || d->cur >= int(d->rows.size());
    d->setState(*this, DatasetState::Browse);
    d->notifyData(*this, nullptr);
    afterDelete(*this);
    afterScroll(*this);
}

// ---------------------------------------------------------------------------------------------
// Writing

const Target &Dataset::Impl::resolveTarget(Dataset &ds)
{
    if (target)
        return *target;
    if (!ds.connection_ || !ds.connection_->isConnected())
        throw Error(QStringLiteral("%1: falta a conexão").arg(ds.name_));
    const Catalog catalog = ds.connection_->catalog();
    Target t;
    if (!ds.updateTable_.isEmpty()) {
        const auto where = catalog.locate(ds.updateTable_);
        if (!where)
            throw Error(QStringLiteral("%1: a tabela '%2' não existe").arg(ds.name_, ds.updateTable_));
        t.schema = where->first;
        t.table = where->second;
    } else {
        // the table of the first column that comes from one, as a select names its main table first
        for (const ResultColumn &c : columns)
            if (!c.table.isEmpty()) {
                t.schema = c.database;
                t.table = c.table;
                break;
            }
        if (t.table.isEmpty() && ds.kind_ == CommandKind::Table)
            if (const auto where = catalog.locate(ds.tableName_)) {
                t.schema = where->first;
                t.table = where->second;
            }
    }
    if (t.table.isEmpty())
        throw Error(QStringLiteral("%1: não foi possível determinar a tabela a atualizar").arg(ds.name_));
    const std::vector<ColumnInfo> tableColumns = catalog.columns(t.table, t.schema);
    auto columnNamed = [&](const QString &name) -> const ColumnInfo * {
        for (const ColumnInfo &c : tableColumns)
            if (fieldKey(c.name) == fieldKey(name))
                return &c;
        return nullptr;
    };
    for (const auto &f : ds.fields_) {
        if (f->kind() != FieldKind::Data || f->slot_ < 0)
            continue;
        QString column;
        if (f->slot_ < int(columns.size())) {
            const ResultColumn &c = columns[size_t(f->slot_)];
            if (!c.table.isEmpty()) {
                if (c.table.compare(t.table, Qt::CaseInsensitive) == 0 && c.database.compare(t.schema, Qt::CaseInsensitive) == 0)
                    column = c.column;
            } else if (!ds.updateTable_.isEmpty() && columnNamed(f->fieldName())) {
                column = columnNamed(f->fieldName())->name;  // a rowset without origins
            }
        }
        if (column.isEmpty())
            continue;
        t.writable.push_back(f->slot_);
        t.columnOf.insert(f->slot_, column);
        if (const ColumnInfo *ci = columnNamed(column); ci && ci->identity)
            t.identity = f->slot_;
    }
    auto slotOfColumn = [&](const QString &column) {
        for (int s : t.writable)
            if (fieldKey(t.columnOf[s]) == fieldKey(column))
                return s;
        return -1;
    };
    if (!ds.keyFields_.isEmpty()) {
        for (const QString &k : ds.keyFields_) {
            const Field &f = ds.fieldByName(k);
            if (!t.columnOf.contains(f.slot_))
                throw Error(QStringLiteral("%1: o campo chave '%2' não pertence à tabela '%3'").arg(ds.name_, k, t.table));
            t.key.push_back(f.slot_);
        }
    } else {
        for (const ColumnInfo &c : tableColumns)
            if (c.primaryKey) {
                const int s = slotOfColumn(c.name);
                if (s < 0) {
                    t.key.clear();
                    break;
                }
                t.key.push_back(s);
            }
    }
    if (t.key.empty()) {
        // no key reachable: every written column as read identifies the row
        for (int s : t.writable) {
            const Field *f = nullptr;
            for (const auto &p : ds.fields_)
                if (p->slot_ == s)
                    f = p.get();
            if (f && f->dataType() != FieldType::Blob && f->dataType() != FieldType::Memo && f->dataType() != FieldType::WideMemo)
                t.key.push_back(s);
        }
    }
    target = t;
    return *target;
}

void Dataset::Impl::write(Dataset &ds, Row &row, RowStatus op, qint64 *identity)
{
    const Target &t = resolveTarget(ds);
    Session &session = ds.connection_->session();
    auto typeOf = [&](int slot) {
        for (const auto &f : ds.fields_)
            if (f->slot_ == slot)
                return f->dataType();
        return FieldType::Unknown;
    };
    const QString table = sqlite::quoteIdentifier(t.schema) + u'.' + sqlite::quoteIdentifier(t.table);
    QVariantList values;
    auto where = [&]() {
        QStringList parts;
        for (int s : t.key) {
            parts.append(sqlite::quoteIdentifier(t.columnOf[s]) + QStringLiteral(" IS ?"));
            values.append(toStorage(typeOf(s), row.original[s]));
        }
        return parts.join(QStringLiteral(" AND "));
    };
    const QString lost = QStringLiteral("%1: não foi possível localizar a linha para atualização; alguns valores podem "
                                        "ter sido alterados desde a última leitura").arg(ds.name_);
    if (op == RowStatus::Inserted) {
        QStringList cols, marks;
        for (int s : t.writable)
            if (row.changed[size_t(s)] && !(s == t.identity && row.values[s].isNull())) {
                cols.append(sqlite::quoteIdentifier(t.columnOf[s]));
                marks.append(QStringLiteral("?"));
                values.append(toStorage(typeOf(s), row.values[s]));
            }
        const QString sql = cols.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u','));
        qint64 id = 0;
        session.executeNative(*ds.connection_, sql, values, &id);
        if (identity)
            *identity = id;
        // what the database filled in (defaults, the identity, triggers) comes back into the row
        QStringList all;
        for (int s : t.writable)
            all.append(sqlite::quoteIdentifier(t.columnOf[s]));
        if (!all.isEmpty()) {
            sqlite::Stmt back(session.handle(), QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(all.join(u','), table));
            back.bind(1, id);
            if (back.step())
                for (int i = 0; i < int(t.writable.size()); ++i) {
                    const int s = t.writable[size_t(i)];
                    if (!row.changed[size_t(s)] || s == t.identity)
                        row.values[s] = toFieldValue(typeOf(s), back.value(i), false);
                }
        }
        if (t.identity >= 0 && row.values[t.identity].isNull())
            row.values[t.identity] = toFieldValue(typeOf(t.identity), id, false);
        return;
    }
    if (op == RowStatus::Modified) {
        QStringList sets;
        for (int s : t.writable)
            if (row.changed[size_t(s)]) {
                sets.append(sqlite::quoteIdentifier(t.columnOf[s]) + QStringLiteral(" = ?"));
                values.append(toStorage(typeOf(s), row.values[s]));
            }
        if (sets.isEmpty())
            return;
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where());
        if (session.executeNative(*ds.connection_, sql, values) == 0)
            throw Error(lost);
        return;
    }
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where());
    if (session.executeNative(*ds.connection_, sql, values) == 0)
        throw Error(lost);
}

void Dataset::applyUpdates()
{
    d->checkBrowseMode(*this);
    std::vector<RowPtr> pending = d->deleted;
    for (const RowPtr &r : d->rows)
        if (r->status != RowStatus::Unchanged)
            pending.push_back(r);
    if (pending.empty())
        return;
    std::stable_sort(pending.begin(), pending.end(), [](const RowPtr &a, const RowPtr &b) { return a->seq < b->seq; });
    Session &session = connection_->session();
    const QString savepoint = QStringLiteral("apply_%1").arg(quintptr(this));
    // the rows are written on copies: a failure leaves the cache as it was
    std::vector<std::pair<RowPtr, Row>> written;
    QVariant identity = lastIdentity_;
    session.savepoint(savepoint);
    try {
        for (const RowPtr &r : pending) {
            Row copy = *r;
            qint64 id = 0;
            d->write(*this, copy, r->status, &id);
            if (r->status == RowStatus::Inserted)
                identity = id;
            written.emplace_back(r, std::move(copy));
        }
        session.release(savepoint);
    } catch (...) {
        try {
            session.rollbackTo(savepoint);
            session.release(savepoint);
        } catch (...) {
        }
        throw;
    }
    for (auto &[r, copy] : written) {
        r->values = copy.values;
        r->original = copy.values;
        r->changed.assign(r->changed.size(), false);
        r->status = RowStatus::Unchanged;
    }
    d->deleted.clear();
    lastIdentity_ = identity;
    d->notifyData(*this, nullptr);
}

void Dataset::cancelUpdates()
{
    d->checkActive(*this);
    cancel();
    std::vector<RowPtr> kept;
    for (const RowPtr &r : d->rows) {
        if (r->status == RowStatus::Inserted)
            continue;
        if (r->status == RowStatus::Modified) {
            r->values = r->original;
            r->changed.assign(r->changed.size(), false);
            r->status = RowStatus::Unchanged;
        }
        kept.push_back(r);
    }
    for (const RowPtr &r : d->deleted) {
        r->values = r->original;
        r->changed.assign(r->changed.size(), false);
        r->status = RowStatus::Unchanged;
        kept.push_back(r);
    }
    d->deleted.clear();
    d->rows = std::move(kept);
    d->applySort(*this);
    d->position(*this, d->cur);
    d->notifyData(*this, nullptr);
}

bool Dataset::updatesPending() const
{
    if (!d->deleted.empty())
        return true;
    return std::any_of(d->rows.begin(), d->rows.end(), [](const RowPtr &r) { return r->status != RowStatus::Unchanged; });
}

RowStatus Dataset::rowStatus() const
{
    if (state_ == DatasetState::Insert)
        return RowStatus::Inserted;
    const Row *r = d->current();
    return r ? r->status : RowStatus::Unchanged;
}

// ---------------------------------------------------------------------------------------------
// Sorting, master-detail, snapshots

void Dataset::setSort(const QString &s)
{
    sort_ = s;
    if (!isActive())
        return;
    d->checkBrowseMode(*this);
    d->applySort(*this);
    d->notifyData(*this, nullptr);
}

void Dataset::Impl::applySort(Dataset &ds)
{
    if (ds.sort_.trimmed().isEmpty() || rows.empty())
        return;
    std::vector<std::pair<int, bool>> keys;  // slot, descending
    for (const QString &part : ds.sort_.split(u',', Qt::SkipEmptyParts)) {
        QStringList words = part.simplified().split(u' ');
        bool desc = false;
        if (words.size() > 1 && words.last().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            desc = true, words.removeLast();
        else if (words.size() > 1 && words.last().compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0)
            words.removeLast();
        const Field &f = ds.fieldByName(words.join(u' ').remove(u'[').remove(u']'));
        if (f.slot_ >= 0)
            keys.emplace_back(f.slot_, desc);
    }
    const qint64 currentId = cur >= 0 && cur < int(rows.size()) ? rows[size_t(cur)]->id : 0;
    std::stable_sort(rows.begin(), rows.end(), [&](const RowPtr &a, const RowPtr &b) {
        for (const auto &[slot, desc] : keys) {
            const int c = compareValues(a->values[slot], b->values[slot]);
            if (c != 0)
                return desc ? c > 0 : c < 0;
        }
        return false;
    });
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)]->id == currentId)
            cur = i;
}

void Dataset::setMasterSource(DataSource *ds)
{
    if (ds == masterSource_)
        return;
    if (masterSource_) {
        auto &details = masterSource_->details_;
        details.erase(std::remove(details.begin(), details.end(), this), details.end());
    }
    masterSource_ = ds;
    d->masterValues.reset();
    if (masterSource_) {
        masterSource_->details_.push_back(this);
        masterChanged(nullptr);
    }
}

void Dataset::masterChanged(Field *f)
{
    if (!isActive() || !masterSource_ || state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return;
    if (f && !params_.find(f->fieldName()))
        return;
    Dataset *master = masterSource_->dataset();
    QVariantList values;
    for (Param &p : params_)
        if (Field *mf = master ? master->findField(p.name()) : nullptr)
            values.append(master->isActive() && !master->isEmpty() ? mf->value() : QVariant());
    if (d->masterValues && d->masterValues->size() == values.size()) {
        bool same = true;
        for (int i = 0; i < values.size() && same; ++i)
            same = sameValue(values[i], (*d->masterValues)[i]) && values[i].isNull() == (*d->masterValues)[i].isNull();
        if (same)
            return;
    }
    close();
    open();
}

std::shared_ptr<Dataset::Snapshot> Dataset::snapshot() const
{
    auto s = std::make_shared<Snapshot>();
    s->slotCount = d->slotCount;
    for (const RowPtr &r : d->rows)
        s->rows.push_back(*r);
    for (const RowPtr &r : d->deleted)
        s->deleted.push_back(*r);
    if (d->buffer)
        s->buffer = *d->buffer;
    s->cur = d->cur;
    s->insertAt = d->insertAt;
    s->state = state_;
    s->modified = modified_;
    s->bof = bof_;
    s->eof = eof_;
    return s;
}

void Dataset::restore(const Snapshot &s)
{
    d->checkActive(*this);
    if (s.slotCount != d->slotCount)
        throw Error(QStringLiteral("%1: a cópia dos dados não corresponde aos campos do conjunto de dados").arg(name_));
    d->rows.clear();
    d->deleted.clear();
    for (const Row &r : s.rows)
        d->rows.push_back(copyRow(r));
    for (const Row &r : s.deleted)
        d->deleted.push_back(copyRow(r));
    d->buffer = s.buffer ? copyRow(*s.buffer) : nullptr;
    d->cur = s.cur;
    d->insertAt = s.insertAt;
    modified_ = s.modified;
    bof_ = s.bof;
    eof_ = s.eof;
    d->setState(*this, d->buffer ? s.state : DatasetState::Browse);
    d->notifyData(*this, nullptr);
}

}
