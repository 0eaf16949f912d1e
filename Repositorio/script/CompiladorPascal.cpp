/*
 * Runs Pascal routines for a window, giving them its controls, datasets, variables and the
 * program's functions by name. A name standing alone is answered by onGetValue; a name after an
 * object goes to that object's adapter, whose answer may be a further adapter, as from control to
 * dataset to field. Most calls into the program pass through ComErroDaRotina, which turns a
 * failure into a routine error naming the call. hostEmExecucao, transacoesDaRotina and the Esc
 * watcher are shared state that follows the code now running. CarregarPrograma or DefinirFonte
 * supplies the source; without one, Compilar and ExecutarProgramaPrincipal do nothing.
 */
#include "Repositorio/script/CompiladorPascal.h"
#include "Repositorio/script/EntidadeDoScript.h"
#include "Repositorio/script/EdicaoDoScript.h"
#include "Repositorio/script/MetodosDoScript.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/InscricaoEstadual.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/ObjetoAgregado.h"
#include "platform/db/Field.h"
#include "platform/pascal/Interpreter.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DatasetGrid.h"

#include <QLineEdit>
#include <QWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

// A masked box holds a secret being typed (a password, a token): no routine reaches it.
bool CaixaMascarada(const QObject *c)
{
    const auto *e = qobject_cast<const QLineEdit *>(c);
    return e && e->echoMode() != QLineEdit::Normal;
}

// The executor is shared by all hosts of the process and empty until DefinirExecutor sets it.
// ExecutarEvento hands the event to it, when there is one, in place of the interpreter.
TCompiladorPascal::TExecutor &executor()
{
    static TCompiladorPascal::TExecutor e;
    return e;
}

TCompiladorPascal::TCriadorDeForm &criadorDeForm()
{
    static TCompiladorPascal::TCriadorDeForm c;
    return c;
}

TCompiladorPascal::TCriadorDeEntidade &criadorDeEntidade()
{
    static TCompiladorPascal::TCriadorDeEntidade c;
    return c;
}

// Empty means not read yet: LimitesDaInstalacao fills it on first use, DefinirLimites replaces it
// and RecarregarLimites empties it so that the next run reads the file again.
std::optional<pascal::Limits> &limites()
{
    static std::optional<pascal::Limits> l;
    return l;
}

bool IgualSemCaixa(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Component and table names compare as identifiers: separators dropped, words capitalised.
QString ComoIdentificador(const QString &nome)
{
    // A name that can't be made into an identifier raises an exception; it is then compared as it
    // is written, so one odd name doesn't break the lookup of the others.
    try {
        return CriarIdentificadorValido(nullptr, nome);
    } catch (const std::exception &) {
        return nome;
    }
}

bool MesmoIdentificador(const QString &a, const QString &b)
{
    return IgualSemCaixa(ComoIdentificador(a), ComoIdentificador(b));
}

// Gives the type number kept with a host variable. Here it matters for nulls: NuloDoTipo turns a
// null of type 3 or 5 into 0, so an empty Integer or Float field reads 0 in a routine. A type not
// listed gets 13 and its null stays null.
int TipoDaVariavel(db::FieldType tipo)
{
    switch (tipo) {
    case db::FieldType::String: case db::FieldType::WideString: case db::FieldType::Memo: case db::FieldType::WideMemo:
        return 256;
    case db::FieldType::SmallInt: case db::FieldType::Integer: case db::FieldType::Word: case db::FieldType::LargeInt:
    case db::FieldType::AutoInc:
        return 3;
    case db::FieldType::Float: case db::FieldType::Currency: case db::FieldType::BCD:
        return 5;
    case db::FieldType::Date: case db::FieldType::Time: case db::FieldType::DateTime: case db::FieldType::TimeStamp:
        return 7;
    default:
        return 13;
    }
}

// A null of a number type reads 0, of any other type null.
pascal::Value NuloDoTipo(int tipo)
{
    return tipo == 3 || tipo == 5 ? pascal::Value(0) : pascal::Value::null();
}

pascal::Value ValorDoCampo(const db::Field &campo)
{
    // Null is tested first because the answer then depends on the field's type, not on its value:
    // a null Currency reads 0 and a null String reads null.
    if (campo.isNull())
        return NuloDoTipo(TipoDaVariavel(campo.dataType()));
    return pascal::Value::fromVariant(campo.value());
}

// What a routine writes into a field, parameter or variable: empty and null clear it.
QVariant ValorParaGravar(const pascal::Value &v)
{
    // An invalid QVariant stands for null in the fields, parameters and variables written through
    // here. An empty string isn't one of these cases unless the value itself reports empty or
    // null.
    return v.isNull() || v.isEmpty() ? QVariant() : v.toVariant();
}

// A field reached through its dataset and name, so that a dataset reopened with new fields
// never leaves the routine a dangling field.
class TAdaptadorDeCampo : public pascal::WeakObject {
public:
    // Holds the dataset by plain pointer, so `vida` must expire no later than the dataset goes;
    // WeakObject is given it for that. The field itself is looked up by name at each access.
    TAdaptadorDeCampo(std::weak_ptr<const void> vida, db::Dataset *dataSet, QString nome)
        : WeakObject(std::move(vida)), dataSet_(dataSet), nome_(std::move(nome)) {}
    QString className() const override { return QStringLiteral("TField"); }
    // The field now under that name; null when the dataset no longer has it.
    db::Field *Campo() const { return dataSet_->findField(nome_); }
    bool get(pascal::Interpreter &, const QString &nome, pascal::ValueList &, bool, pascal::Value &r) override
    {
        db::Field &c = campo();
        // Names are matched in lower case. "clear" stands among the properties because a routine
        // calls it with no arguments, and it changes the field while being read. A name not in the
        // chain returns false, which leaves it unanswered.
        const QString n = nome.toLower();
        if (n == u"value" || n == u"asvariant") r = c.isNull() ? pascal::Value::null() : pascal::Value::fromVariant(c.value());
        else if (n == u"asstring" || n == u"text" || n == u"displaytext") r = c.asString();
        else if (n == u"asinteger") r = c.asInteger();
        else if (n == u"asfloat" || n == u"ascurrency") r = c.asFloat();
        else if (n == u"asboolean") r = c.asBoolean();
        else if (n == u"asdatetime") r = pascal::Value::fromVariant(c.asDateTime());
        else if (n == u"isnull") r = c.isNull();
        else if (n == u"fieldname") r = c.fieldName();
        else if (n == u"clear") c.clear();
        else return false;
        return true;
    }
    bool set(pascal::Interpreter &, const QString &nome, const pascal::ValueList &, const pascal::Value &v) override
    {
        static const QStringList escrita{QStringLiteral("value"), QStringLiteral("asvariant"), QStringLiteral("asstring"),
                                         QStringLiteral("text"), QStringLiteral("asinteger"), QStringLiteral("asfloat"),
                                         QStringLiteral("ascurrency"), QStringLiteral("asboolean"), QStringLiteral("asdatetime")};
        if (!escrita.contains(nome.toLower()))
            return false;
        // The value goes to the field as the routine gave it, whichever of the names was used:
        // AsInteger and AsString don't convert it here. Names such as IsNull and FieldName aren't
        // in the list and can't be written.
        campo().setValue(ValorParaGravar(v));
        return true;
    }

private:
    db::Field &campo() const
    {
        // Looked up anew each time: after a close and a reopen the same adapter finds the new
        // field object, and a field no longer there raises an error with both names.
        db::Field *c = dataSet_->findField(nome_);
        if (!c)
            throw EErro(QStringLiteral("Campo '%1' não encontrado em '%2'").arg(nome_, dataSet_->name()));
        return *c;
    }
    db::Dataset *dataSet_;
    QString nome_;
};

// The host whose routine runs now (a global unit's own host while one of its functions runs).
TCompiladorPascal *hostEmExecucao = nullptr;

// The connections whose transaction the event or main block running now started itself
// (StartTransaction); null outside a run.
std::vector<db::Connection *> *transacoesDaRotina = nullptr;

// "StartTransaction", "Commit", "Rollback" and "InTransaction" of a dataset's connection.
bool ExecutarMetodoDeTransacao(db::Dataset &ds, const QString &nome, pascal::ValueList &args, pascal::Value &r);
// The program's methods of a dataset ("DisponibilizarParaExibicao", "AssinalarParametro",
// "IniciarParametro", "AcrescentarCamposAgregados"), then its fields by identifier.
bool ExecutarMetodoDoDataSet(db::Dataset &ds, const std::weak_ptr<const void> &vida, const QString &nome,
                             pascal::ValueList &args, pascal::Value &r);

// The statement of a dataset as the routines know it (a string list): changing it closes the dataset.
class TAdaptadorDeSQL : public pascal::WeakObject {
public:
    // Works on the dataset itself and keeps no copy of the lines: a read takes the current
    // statement, and a change reads the lines, alters them and hands the whole list to Trocar.
    TAdaptadorDeSQL(std::weak_ptr<const void> vida, db::Dataset *dataSet) : WeakObject(std::move(vida)), ds_(dataSet) {}
    QString className() const override { return QStringLiteral("TStrings"); }
    bool get(pascal::Interpreter &, const QString &nome, pascal::ValueList &args, bool, pascal::Value &r) override
    {
        const QString n = nome.toLower();
        QStringList linhas = ds_->sql();
        if (n == u"text") r = linhas.join(u'\n');
        else if (n == u"count") r = int(linhas.size());
        else if ((n == u"strings" || n.isEmpty()) && !args.empty()) {
            // Indexes count from 0, so a statement of two lines accepts 0 and 1 and raises an
            // error for 2 or for a negative number.
            const qint64 i = args[0].toInt();
            if (i < 0 || i >= linhas.size())
                throw EErro(QStringLiteral("Índice fora dos limites: %1").arg(i));
            r = linhas[qsizetype(i)];
        } else if (n == u"add" && !args.empty()) {
            linhas << args[0].toString();
            Trocar(linhas);
            // Answers the index of the line just added: with two lines before, the list now has
            // three and the result is 2.
            r = int(linhas.size() - 1);
        } else if (n == u"clear") Trocar({});
        else return false;
        return true;
    }
    bool set(pascal::Interpreter &, const QString &nome, const pascal::ValueList &index, const pascal::Value &v) override
    {
        const QString n = nome.toLower();
        if (n == u"text") {
            Trocar(v.toString().split(u'\n'));
            return true;
        }
        if ((n == u"strings" || n.isEmpty()) && !index.empty()) {
            QStringList linhas = ds_->sql();
            const qint64 i = index[0].toInt();
            if (i < 0 || i >= linhas.size())
                throw EErro(QStringLiteral("Índice fora dos limites: %1").arg(i));
            linhas[qsizetype(i)] = v.toString();
            Trocar(linhas);
            return true;
        }
        return false;
    }

private:
    void Trocar(const QStringList &linhas)
    {
        // A statement rewritten on an administrator's connection runs with the administrator's
        // rights: only a routine an administrator saved may do it.
        const db::Connection *c = ds_->connection();
        const bool daAdministracao = ModuloDados && c && (c == &ModuloDados->EmpresaAdm || c == &ModuloDados->GeralAdm);
        if (daAdministracao && !(hostEmExecucao && hostEmExecucao->FonteGravadaPorAdministrador()))
            throw EErro(QStringLiteral("O comando de '%1' só pode ser alterado por rotinas gravadas por um administrador")
                            .arg(ds_->name()));
        // Closed before the new statement goes in, and after the check above, so a refused change
        // leaves the dataset open with the statement it had.
        ds_->close();
        ds_->setSql(linhas);
    }
    db::Dataset *ds_;
};

// A parameter of a dataset, reached through the dataset and its name.
class TAdaptadorDeParametro : public pascal::WeakObject {
public:
    TAdaptadorDeParametro(std::weak_ptr<const void> vida, db::Dataset *dataSet, QString nome)
        : WeakObject(std::move(vida)), dataSet_(dataSet), nome_(std::move(nome)) {}
    QString className() const override { return QStringLiteral("TParameter"); }
    bool get(pascal::Interpreter &, const QString &nome, pascal::ValueList &, bool, pascal::Value &r) override
    {
        // Fetched at each access, like a field, so an adapter kept by a routine doesn't hold on to
        // a db::Param that a new statement has replaced.
        const db::Param &p = parametro();
        const QString n = nome.toLower();
        if (n == u"value" || n == u"asvariant") r = p.isNull() ? pascal::Value::null() : pascal::Value::fromVariant(p.value());
        else if (n == u"asstring") r = p.asString();
        else if (n == u"asinteger") r = p.asInteger();
        else if (n == u"asfloat") r = p.asFloat();
        else if (n == u"asdatetime") r = pascal::Value::fromVariant(p.asDateTime());
        else if (n == u"name") r = p.name();
        else return false;
        return true;
    }
    bool set(pascal::Interpreter &, const QString &nome, const pascal::ValueList &, const pascal::Value &v) override
    {
        static const QStringList escrita{QStringLiteral("value"), QStringLiteral("asvariant"), QStringLiteral("asstring"),
                                         QStringLiteral("asinteger"), QStringLiteral("asfloat"), QStringLiteral("asdatetime")};
        if (!escrita.contains(nome.toLower()))
            return false;
        // The value is stored unconverted, with empty and null clearing the parameter. The
        // parameter's type isn't touched here; AssinalarParametro is the call that can set it.
        parametro().setValue(ValorParaGravar(v));
        return true;
    }

private:
    db::Param &parametro() const
    {
        db::Param *p = dataSet_->findParam(nome_);
        if (!p)
            throw EErro(QStringLiteral("Parâmetro '%1' não encontrado em '%2'").arg(nome_, dataSet_->name()));
        return *p;
    }
    db::Dataset *dataSet_;
    QString nome_;
};

// What a routine holds when it names a dataset. Fields, parameters and the statement come back as
// further adapters that carry the same lifetime token, so they all expire together with the object
// the dataset was reached through.
class TAdaptadorDeDataSet : public pascal::WeakObject {
public:
    TAdaptadorDeDataSet(std::weak_ptr<const void> vida, db::Dataset *dataSet)
        : WeakObject(vida), vida_(std::move(vida)), ds_(dataSet) {}
    QString className() const override { return QStringLiteral("TDataSet"); }
    db::Dataset *DataSet() const { return ds_; }
    bool get(pascal::Interpreter &, const QString &nome, pascal::ValueList &args, bool, pascal::Value &r) override
    {
        const QString n = nome.toLower();
        // The empty name is the default property: ds['Nome'] and ds.FieldValues['Nome'] read the
        // value, while FieldByName and FindField give a field object.
        if (n == u"fieldbyname" || n == u"findfield" || n.isEmpty() || n == u"fieldvalues") {
            if (args.empty())
                return false;
            const QString campo = args[0].toString();
            db::Field *f = ds_->findField(campo);
            if (!f) {
                // FindField answers nil for a missing field so that a routine can test for it; the
                // other three names raise an error.
                if (n == u"findfield") {
                    r = pascal::Value::nil();
                    return true;
                }
                throw EErro(QStringLiteral("Campo '%1' não encontrado em '%2'").arg(campo, ds_->name()));
            }
            // The adapter gets the field's own spelling of its name, not the one the routine
            // typed.
            if (n == u"fieldbyname" || n == u"findfield")
                r = pascal::Value(pascal::ObjectPtr(std::make_shared<TAdaptadorDeCampo>(vida_, ds_, f->fieldName())));
            else
                r = f->isNull() ? pascal::Value::null() : pascal::Value::fromVariant(f->value());
            return true;
        }
        if (n == u"parambyname") {
            if (args.empty())
                return false;
            const QString parametro = args[0].toString();
            // Checked here as well as in the adapter, so a wrong name fails at ParamByName and not
            // at the first use of its result.
            if (!ds_->findParam(parametro))
                throw EErro(QStringLiteral("Parâmetro '%1' não encontrado em '%2'").arg(parametro, ds_->name()));
            r = pascal::Value(pascal::ObjectPtr(std::make_shared<TAdaptadorDeParametro>(vida_, ds_, parametro)));
            return true;
        }
        // Transactions come before the dataset's own names, and the program's methods and the
        // fields come last. A field called "Name" or "State" is therefore hidden by the property
        // of that name and has to be reached with FieldByName.
        if (ExecutarMetodoDeTransacao(*ds_, nome, args, r))
            return true;
        // Reads and actions share this chain because a call without arguments looks like a read.
        // The lock types answer 1, 3 and 4, the same numbers as the constants ltReadOnly,
        // ltOptimistic and ltBatchOptimistic, so a routine can compare the two.
        if (n == u"eof") r = ds_->eof();
        else if (n == u"locktype") r = ds_->lockType() == db::LockType::ReadOnly ? 1 : ds_->lockType() == db::LockType::Optimistic ? 3 : 4;
        else if (n == u"bof") r = ds_->bof();
        else if (n == u"isempty") r = ds_->isEmpty();
        else if (n == u"active") r = ds_->isActive();
        else if (n == u"recordcount") r = ds_->recordCount();
        else if (n == u"recno") r = ds_->recNo();
        else if (n == u"name") r = ds_->name();
        else if (n == u"fieldcount") r = ds_->fieldCount();
        else if (n == u"tag") r = ds_->tag();
        else if (n == u"sql") r = pascal::Value(pascal::ObjectPtr(std::make_shared<TAdaptadorDeSQL>(vida_, ds_)));
        else if (n == u"state") r = int(ds_->state());
        else if (n == u"first") ds_->first();
        else if (n == u"next") ds_->next();
        else if (n == u"prior") ds_->prior();
        else if (n == u"last") ds_->last();
        else if (n == u"edit") ds_->edit();
        else if (n == u"insert") ds_->insert();
        else if (n == u"append") ds_->append();
        else if (n == u"post") ds_->post();
        else if (n == u"cancel") ds_->cancel();
        else if (n == u"delete") ds_->remove();
        else if (n == u"open") ds_->open();
        else if (n == u"close") ds_->close();
        else if (n == u"disablecontrols") ds_->disableControls();
        else if (n == u"enablecontrols") ds_->enableControls();
        else return ExecutarMetodoDoDataSet(*ds_, vida_, nome, args, r);
        return true;
    }
    bool set(pascal::Interpreter &, const QString &nome, const pascal::ValueList &index, const pascal::Value &v) override
    {
        const QString n = nome.toLower();
        // Writes straight into the field and doesn't call edit() first, unlike a host variable
        // bound to a field, which onSetValue puts into edit.
        if ((n.isEmpty() || n == u"fieldvalues") && !index.empty()) {
            db::Field *f = ds_->findField(index[0].toString());
            if (!f)
                throw EErro(QStringLiteral("Campo '%1' não encontrado em '%2'").arg(index[0].toString(), ds_->name()));
            f->setValue(ValorParaGravar(v));
            return true;
        }
        if (n == u"active") {
            // Active := True opens and False closes, as the methods Open and Close do.
            v.toBool() ? ds_->open() : ds_->close();
            return true;
        }
        if (n == u"tag") {
            ds_->setTag(int(v.toInt()));
            return true;
        }
        return false;
    }

private:
    std::weak_ptr<const void> vida_;
    db::Dataset *ds_;
};

// `vida` is the lifetime of whatever the dataset was reached through: the host, a window or one
// event call. Once it expires the adapters made from it stand for nothing.
pascal::Value ObjetoDoDataSet(std::weak_ptr<const void> vida, db::Dataset *ds)
{
    return pascal::Value(pascal::ObjectPtr(std::make_shared<TAdaptadorDeDataSet>(vida, ds)));
}

// Expires when the object is destroyed: a child holds it, and children go with their parent.
std::weak_ptr<const void> VidaDoObjeto(QObject *o)
{
    // The token is a child object holding a shared_ptr. Deleting the owner deletes the child and
    // the last strong reference with it, so the weak_ptr handed out expires without the owner
    // knowing about scripts.
    struct TVida : QObject {
        using QObject::QObject;
        std::shared_ptr<int> vida = std::make_shared<int>(0);
    };
    // The "qt_" prefix keeps this child out of the name lookups, which skip such names. The
    // static_cast further down relies on no other direct child bearing this name.
    static const QString nome = QStringLiteral("qt_vida_do_script");
    auto *v = static_cast<TVida *>(o->findChild<QObject *>(nome, Qt::FindDirectChildrenOnly));
    // Made at the first request and reused afterwards, so all adapters of one object share a
    // single token.
    if (!v) {
        v = new TVida(o);
        v->setObjectName(nome);
    }
    return v->vida;
}

// Answers null when the object declares no datasets, when the name is a reserved one, or when
// nothing matches. With two datasets of equivalent names, the first of the list is taken.
db::Dataset *DataSetDoDono(QObject *o, const QString &nome)
{
    if (auto *dono = dynamic_cast<TDonoDeDataSets *>(o))
        for (db::Dataset *ds : dono->DataSetsDoScript())
            if (ds && TCompiladorPascal::NomeDisponivelParaScript(ds->name()) && MesmoIdentificador(ds->name(), nome))
                return ds;
    return nullptr;
}

pascal::Value ObjetoDoQObject(QObject *o);
bool ExecutarMetodoDoObjetoAgregado(TObjetoAgregado &objeto, const QString &nome, pascal::ValueList &args, pascal::Value &r);
bool ExecutarMetodoDeEntidade(TEntidadeDoScript &entidade, QObject *o, const QString &nome, pascal::ValueList &args,
                              pascal::Value &r);
bool ExecutarMetodoDeEdicao(TEdicaoDoScript &edicao, QObject *o, const QString &nome, pascal::ValueList &args,
                            pascal::Value &r);
bool ExecutarMetodoDeGrade(ui::DatasetGrid &grade, const QString &nome, pascal::ValueList &args, pascal::Value &r);
bool ExecutarMetodoProprio(TMetodosDoScript &metodos, QObject *o, const QString &nome, pascal::ValueList &args,
                           pascal::Value &r);

QVariant ArgumentoDeObjetoAgregado(const pascal::Value &v);

// The entry of a table of the program's functions or methods with that name, ignoring case.
template <typename T, std::size_t N>
const T *ProcurarPorNome(const T (&tabela)[N], const QString &nome)
{
    // A linear search where the first match wins. The pointer returned is into the table itself,
    // so it stays valid while the static table does.
    for (const T &d : tabela)
        if (nome.compare(QStringView(d.nome), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// A method routines call on an object, by name, with its signature.
template <typename E>
struct TDefinicaoDeMetodo {
    const char16_t *nome;
    const char16_t *assinatura;
    E metodo;
};

// What a routine asks of its window's customisation on one of the window's controls.
struct TMetodoDeTela {
    const char16_t *nome;
    const char16_t *assinatura;
    // Called with the arguments already counted against `assinatura`, so an entry may use those it
    // declares as required without testing for them.
    void (*executar)(TCustomizacao &customizacao, QWidget *controle, const pascal::ValueList &args);
};
const TMetodoDeTela MetodosDeTela[] = {
    {u"Redesenhar", u"", [](TCustomizacao &c, QWidget *controle, const pascal::ValueList &) { c.AplicarRedesenhoDoPainel(controle); }},
    // An object or its name, then extra parameter lines.
    {u"AgregarObjetoParaExibicao", u"TObject,String[opc],...",
     [](TCustomizacao &c, QWidget *controle, const pascal::ValueList &args) {
         // args[0] is the object and the rest are lines of text: with three arguments, the second
         // and the third become the two extras.
         QStringList extras;
         for (std::size_t i = 1; i < args.size(); ++i)
             extras << args[i].toString();
         c.AgregarObjetoParaExibicao(controle, ArgumentoDeObjetoAgregado(args[0]), extras);
     }},
    {u"ExibirObjetos", u"", [](TCustomizacao &c, QWidget *controle, const pascal::ValueList &) { c.ExibirObjetos(controle); }},
};

bool ExecutarMetodoDeTela(QObject *o, const QString &nome, const pascal::ValueList &args)
{
    auto *controle = qobject_cast<QWidget *>(o);
    TCustomizacao *customizacao = hostEmExecucao ? hostEmExecucao->ObterLibCamposAgregados() : nullptr;
    // A top-level window isn't a control of itself, and without a customisation there is nothing
    // to call. False lets the name go on to the controls and datasets.
    if (!controle || controle->isWindow() || !customizacao)
        return false;
    const TMetodoDeTela *m = ProcurarPorNome(MetodosDeTela, nome);
    if (!m)
        return false;
    // Checked after the name has matched, so that another name with few arguments isn't refused
    // here.
    TCompiladorPascal::VerificarParametrosObrigatorios(nome, QString::fromUtf16(m->assinatura), args);
    m->executar(*customizacao, controle, args);
    return true;
}

// A control or window: its Qt properties, "Caption" as the routines know it (the text of a
// label or button, the title of a window), then its controls and datasets by name.
class TAdaptadorDeControle : public pascal::QObjectAdapter {
public:
    using QObjectAdapter::QObjectAdapter;
    bool get(pascal::Interpreter &in, const QString &nome, pascal::ValueList &args, bool chamada, pascal::Value &r) override
    {
        // The Qt properties go first, which means that a control named like a property of its
        // window is hidden by it.
        if (QObjectAdapter::get(in, Propriedade(nome), args, chamada, r))
            return true;
        QObject *o = qobject();
        // An aggregated object answers with its four methods and nothing else: the search ends
        // here, whether or not the name was found.
        if (auto *agregado = qobject_cast<TObjetoAgregado *>(o))
            return ExecutarMetodoDoObjetoAgregado(*agregado, nome, args, r);
        if (auto *entidade = dynamic_cast<TEntidadeDoScript *>(o); entidade && ExecutarMetodoDeEntidade(*entidade, o, nome, args, r))
            return true;
        // Reserved names are stopped at this point, after properties and entity members but before
        // the remaining methods, controls and datasets.
        if (!o || !TCompiladorPascal::NomeDisponivelParaScript(nome))
            return false;
        // The interfaces are asked in a fixed order: the object's own methods, those of a grid,
        // those of an edit window, then those of its customisation. The first one that knows the
        // name answers.
        if (auto *proprios = dynamic_cast<TMetodosDoScript *>(o); proprios && ExecutarMetodoProprio(*proprios, o, nome, args, r))
            return true;
        if (auto *grade = qobject_cast<ui::DatasetGrid *>(o); grade && ExecutarMetodoDeGrade(*grade, nome, args, r))
            return true;
        if (auto *edicao = dynamic_cast<TEdicaoDoScript *>(o); edicao && ExecutarMetodoDeEdicao(*edicao, o, nome, args, r))
            return true;
        if (ExecutarMetodoDeTela(o, nome, args)) {
            r = pascal::Value();
            return true;
        }
        // A control or dataset is named without arguments; a call with arguments that no method
        // took is unknown here.
        if (!args.empty())
            return false;
        // Searches the whole tree below the object, not just its direct children, so a field
        // inside a panel or a tab page is found from the window.
        for (QObject *c : o->findChildren<QObject *>())
            if (!c->objectName().startsWith(QLatin1String("qt_")) && !CaixaMascarada(c) && MesmoIdentificador(c->objectName(), nome)) {
                r = ObjetoDoQObject(c);
                return true;
            }
        if (db::Dataset *ds = DataSetDoDono(o, nome)) {
            // The token belongs to the object that owns the dataset, so the adapter expires with
            // that window.
            r = ObjetoDoDataSet(VidaDoObjeto(o), ds);
            return true;
        }
        return false;
    }
    bool set(pascal::Interpreter &in, const QString &nome, const pascal::ValueList &index, const pascal::Value &v) override
    {
        return QObjectAdapter::set(in, Propriedade(nome), index, v);
    }

private:
    QString Propriedade(const QString &nome) const
    {
        // "Caption" becomes "text" where the class has such a property, as a label or a button
        // does, and "windowTitle" otherwise. Reads and writes both pass through here, so they
        // agree on the property.
        if (nome.compare(QLatin1String("Caption"), Qt::CaseInsensitive) != 0 || !qobject())
            return nome;
        return qobject()->metaObject()->indexOfProperty("text") >= 0 ? QStringLiteral("text") : QStringLiteral("windowTitle");
    }
};

// An assignment the host makes itself on an object: the selected column of a grid.
bool AtribuirAoObjeto(const QString &nome, pascal::Object *aplicado, const pascal::Value &valor)
{
    // A dynamic_cast of null gives null, so an object that isn't a Qt one falls through to the
    // return of false, as does any property but SelectedIndex.
    auto *adaptador = dynamic_cast<pascal::QObjectAdapter *>(aplicado);
    auto *grade = adaptador ? qobject_cast<ui::DatasetGrid *>(adaptador->qobject()) : nullptr;
    if (!grade || !IgualSemCaixa(nome, QStringLiteral("SelectedIndex")))
        return false;
    // The reason is gathered in the handlers and thrown after them, so both kinds of exception end
    // in one message with the property and the grid.
    QString motivo;
    try {
        // Clamped before the cast: 3000000000 becomes 2147483647 instead of a wrapped negative
        // index.
        grade->setSelectedIndex(int(std::clamp<qint64>(valor.toInt(), std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max())));
        return true;
    } catch (const pascal::Error &e) {
        motivo = e.message();
    } catch (const std::exception &e) {
        motivo = QString::fromUtf8(e.what());
    }
    throw EErro(QStringLiteral("Erro na atribuição de '") + nome + QStringLiteral("' em '") + grade->objectName() +
                QStringLiteral("': ") + motivo);
}

pascal::Value ObjetoDoQObject(QObject *o)
{
    return o ? pascal::Value(pascal::ObjectPtr(std::make_shared<TAdaptadorDeControle>(o))) : pascal::Value::nil();
}

// While a routine runs, Esc asks it to stop; the other keys and clicks wait, so that the
// operator cannot start a second action of the window in the middle of the first. A modal
// box or form the routine opened takes them: the routine waits for it.
class TVigiaDeEsc : public QObject {
public:
    bool pedido = false;
    // The modal window open when the run began is remembered, so that its own controls are held
    // back too. A box opened later differs from it and gets its input.
    QPointer<QWidget> modalAoIniciar = QApplication::activeModalWidget();
    bool eventFilter(QObject *destino, QEvent *e) override
    {
        // Asked at each event because boxes come and go during a run. Returning false passes the
        // event on to the box or to a control inside it.
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != modalAoIniciar && destino->isWidgetType()) {
            const auto *w = static_cast<QWidget *>(destino);
            if (w == modal || modal->isAncestorOf(w))
                return false;
        }
        // True swallows the event. Painting and timers aren't in the list and pass, so the window
        // still redraws while a routine runs.
        switch (e->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                pedido = true;
            return true;
        case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::Shortcut:
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: case QEvent::Close:
            return true;
        default:
            return false;
        }
    }
};

// Counts the runs in progress, one inside another included. There is one watcher for all of them.
int vigiasAtivos = 0;
TVigiaDeEsc *vigia = nullptr;

struct TVigiando {
    TVigiando()
    {
        // Only the outermost run installs the watcher. An inner run, such as an event fired by a
        // routine, raises the count and shares it, so an Esc asked during the inner run stays
        // asked for the outer one.
        if (vigiasAtivos++ == 0 && QCoreApplication::instance()) {
            vigia = new TVigiaDeEsc;
            QCoreApplication::instance()->installEventFilter(vigia);
        }
    }
    ~TVigiando()
    {
        // The watcher goes with the last run, and its request with it: the next run starts with
        // Esc not pressed.
        if (--vigiasAtivos == 0 && vigia) {
            delete vigia; // removes itself from the application's filters
            vigia = nullptr;
        }
    }
};

bool EscPressionado()
{
    if (!vigia)
        return false;
    // The interpreter holds the thread, so key presses reach the watcher only if events are
    // processed here. It spends at most about 10 ms on them, and input for the window itself is
    // swallowed by the filter meanwhile.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return vigia->pedido;
}

// The window's own controls: Qt's internal children ("qt_…") are no part of it.
bool ComponenteDaJanela(const QObject *c)
{
    // Used for the names a routine can say and for the list shown to who writes it, so both leave
    // out the same children: Qt's own, masked boxes and the reserved names.
    return !c->objectName().startsWith(QLatin1String("qt_")) && !CaixaMascarada(c)
           && TCompiladorPascal::NomeDisponivelParaScript(c->objectName());
}

QString Mensagem(const pascal::Error &e)
{
    return e.text();
}

// The program's constants and functions of the routines, in the order they are looked up.
enum class TFuncao {
    Self, LtReadOnly, LtOptimistic, LtBatchOptimistic, RfReplaceAll, RfIgnoreCase, DgMultiSelect,
    MostrarPergunta, MostrarAdvertencia, Mostrar, ObterNomeDoUsuario, ObterData, ObterDataHora, CriarDataSet,
    CriarDataSetAdm, CriarEntidade, CriarObjetoParaExibicao, ObterTotalDaColuna, ObterMaiorValorDaColuna,
    ObterMenorValorDaColuna, CriarForm, ObterParametro, UsarCaption, StringReplace, NuloOuEmBranco, ValidarInscricaoEstadual,
};

// `constante` changes the error message in ExecutarFuncao and nothing else. In `assinatura`,
// "[opc]" marks an argument that may be left out and "..." any number of further ones.
struct TDefinicaoDeFuncao {
    const char16_t *nome;
    const char16_t *assinatura;
    TFuncao funcao;
    bool constante = false;
};

// An entry needs its value in TFuncao and a case in ExecutarFuncao. A name listed here wins over a
// function of the same name in a global unit and over one of the run-time library.
const TDefinicaoDeFuncao Funcoes[] = {
    {u"self", u"", TFuncao::Self, true},
    {u"ltReadOnly", u"", TFuncao::LtReadOnly, true},
    {u"ltOptimistic", u"", TFuncao::LtOptimistic, true},
    {u"ltBatchOptimistic", u"", TFuncao::LtBatchOptimistic, true},
    {u"rfReplaceAll", u"", TFuncao::RfReplaceAll, true},
    {u"rfIgnoreCase", u"", TFuncao::RfIgnoreCase, true},
    {u"_dgMultiSelect", u"", TFuncao::DgMultiSelect, true},
    {u"MostrarPergunta", u"String,int", TFuncao::MostrarPergunta},
    {u"MostrarAdvertencia", u"String", TFuncao::MostrarAdvertencia},
    {u"Mostrar", u"String", TFuncao::Mostrar},
    {u"ObterNomeDoUsuario", u"", TFuncao::ObterNomeDoUsuario},
    {u"ObterData", u"", TFuncao::ObterData},
    {u"ObterDataHora", u"", TFuncao::ObterDataHora},
    {u"CriarDataSet", u"String[opc],...", TFuncao::CriarDataSet},
    {u"CriarDataSetAdm", u"String[opc],...", TFuncao::CriarDataSetAdm},
    {u"CriarEntidade", u"String", TFuncao::CriarEntidade},
    {u"CriarObjetoParaExibicao", u"String,String,...", TFuncao::CriarObjetoParaExibicao},
    {u"ObterTotalDaColuna", u"String,String,String[opc]", TFuncao::ObterTotalDaColuna},
    {u"ObterMaiorValorDaColuna", u"String,String,String[opc]", TFuncao::ObterMaiorValorDaColuna},
    {u"ObterMenorValorDaColuna", u"String,String,String[opc]", TFuncao::ObterMenorValorDaColuna},
    {u"CriarForm", u"String,...", TFuncao::CriarForm},
    {u"ObterParametro", u"String", TFuncao::ObterParametro},
    {u"UsarCaption", u"String", TFuncao::UsarCaption},
    {u"StringReplace", u"String,String,String,Variant[opc]", TFuncao::StringReplace},
    {u"NuloOuEmBranco", u"Variant", TFuncao::NuloOuEmBranco},
    {u"ValidarInscricaoEstadual", u"String,String", TFuncao::ValidarInscricaoEstadual},
};

const TDefinicaoDeFuncao *ObterFuncao(const QString &nome)
{
    return ProcurarPorNome(Funcoes, nome);
}

bool FuncaoDoPrograma(const QString &nome)
{
    return ObterFuncao(nome) != nullptr;
}

pascal::Error ErroDaRotina(const QString &mensagem)
{
    // Built as a runtime error of class "Exception", which is how the program's failures look to
    // the interpreter, apart from limits and aborts.
    return pascal::Error(pascal::Error::Kind::Runtime, mensagem, QStringLiteral("Exception"));
}

// The members of a set or an array, or the value itself.
pascal::ValueList Membros(const pascal::Value &v)
{
    // Lets an optional set be read in one loop: [rfReplaceAll, rfIgnoreCase] gives two members, a
    // single constant gives itself, and a missing or null value gives none.
    if (v.setData())
        return v.setMembers();
    if (const pascal::Value::ArrayData *a = v.array())
        return a->items;
    if (v.isEmpty() || v.isNull())
        return {};
    return {v};
}

QString SubstituirTexto(const QString &texto, const QString &antigo, const QString &novo, bool todas, bool semCaixa,
                        qint64 maximo)
{
    // An empty search text would match at every position and the loops below would not advance, so
    // the text is returned unchanged.
    if (antigo.isEmpty())
        return texto;
    const Qt::CaseSensitivity caixa = semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The size first: a replacement may not grow a text past the routines' limit.
    qint64 vezes = 0;
    // Goes on after the end of each match, so matches don't overlap: "aaa" holds "aa" once. The
    // loop that builds the result steps in the same way and finds the same number.
    for (qsizetype i = texto.indexOf(antigo, 0, caixa); i >= 0; i = texto.indexOf(antigo, i + antigo.size(), caixa)) {
        ++vezes;
        if (!todas)
            break;
    }
    // Replacing "-" by "--" in "a-b-c" gives 5 + 2 * (2 - 1) = 7 characters. A limit of 0 or less
    // means no limit.
    const qint64 tamanho = texto.size() + vezes * (qint64(novo.size()) - antigo.size());
    if (maximo > 0 && tamanho > maximo)
        throw EErro(QStringLiteral("O texto resultante excede o limite de %1 caracteres").arg(maximo));
    QString r;
    r.reserve(qsizetype(tamanho));
    qsizetype de = 0;
    for (qsizetype i = texto.indexOf(antigo, 0, caixa); i >= 0; i = texto.indexOf(antigo, de, caixa)) {
        // Copies the part between the previous match and this one, then the new text. What follows
        // the last match is added after the loop, which also covers a text with no match.
        r += QStringView(texto).mid(de, i - de);
        r += novo;
        de = i + antigo.size();
        if (!todas)
            break;
    }
    r += QStringView(texto).mid(de);
    return r;
}


QVariant ComoVariant(const pascal::Value &v)
{
    // A control travels as its QObject pointer, so the receiving code gets the object and not a
    // text. Anything else is converted as for a field, with empty and null as an invalid QVariant.
    if (const pascal::Object *o = v.object())
        if (const auto *q = dynamic_cast<const pascal::QObjectAdapter *>(o))
            return QVariant::fromValue(q->qobject());
    return ValorParaGravar(v);
}

// An argument for an aggregated object: the routine's datasets and fields travel as themselves.
// Runs one of the host's functions or methods with its errors told as the routine's by
// `erro`; limits and aborts pass as they are.
template <class Executar, class Erro>
auto ComErroDaRotina(Executar &executar, Erro &erro)
{
    // `executar` does the work and `erro` puts the name of the call before the message. Nested
    // calls add their own part, so the final text reads from the outer call to the inner one.
    try {
        return executar();
    } catch (const pascal::Error &e) {
        // A limit reached or an abort has to end the routine. Wrapped as a runtime error it would
        // look like an ordinary failure, and the later isAbort() test would not see it.
        if (e.kind() == pascal::Error::Kind::Limit || e.isAbort())
            throw;
        throw erro(e.message());
    } catch (const EAbort &) {
        throw pascal::Error(pascal::Error::Kind::Abort, QStringLiteral("Operação abortada"), QStringLiteral("EAbort"));
    } catch (const std::exception &e) {
        throw erro(MensagemDaExcecao(e));
    }
}

enum class TMetodoDeTransacao { Iniciar, Confirmar, Desfazer, EmTransacao };
const TDefinicaoDeMetodo<TMetodoDeTransacao> MetodosDeTransacao[] = {
    {u"StartTransaction", u"", TMetodoDeTransacao::Iniciar},
    {u"Commit", u"", TMetodoDeTransacao::Confirmar},
    {u"Rollback", u"", TMetodoDeTransacao::Desfazer},
    {u"InTransaction", u"", TMetodoDeTransacao::EmTransacao},
};

// Returns false when the name isn't one of the four, so the caller goes on looking. A name that
// matches is answered here, either by a result or by an exception.
bool ExecutarMetodoDeTransacao(db::Dataset &ds, const QString &nome, pascal::ValueList &args, pascal::Value &r)
{
    const auto *m = ProcurarPorNome(MetodosDeTransacao, nome);
    if (!m)
        return false;
    const QString assinatura = QString::fromUtf16(m->assinatura);
    TCompiladorPascal::VerificarParametrosObrigatorios(nome, assinatura, args);
    auto executar = [&]() -> pascal::Value {
        db::Connection *conexao = ds.connection();
        if (!conexao)
            throw EErro(QStringLiteral("O DataSet não tem conexão"));
        switch (m->metodo) {
        case TMetodoDeTransacao::Iniciar:
            // A transaction of the window or of another routine is not the routine's to take.
            if (conexao->inTransaction())
                throw EErro(QStringLiteral("Já existe uma transação aberta nesta conexão"));
            conexao->beginTransaction();
            // Noted only inside an event or a main block, where the list exists. It is noted after
            // beginTransaction, so a start that fails leaves nothing to undo.
            if (transacoesDaRotina)
                transacoesDaRotina->push_back(conexao);
            return {};
        case TMetodoDeTransacao::Confirmar:
        case TMetodoDeTransacao::Desfazer:
            if (!conexao->inTransaction())
                throw EErro(QStringLiteral("Não há transação aberta nesta conexão"));
            m->metodo == TMetodoDeTransacao::Confirmar ? conexao->commit() : conexao->rollback();
            // Once ended by the routine the connection leaves the list, so a transaction that
            // someone else opens on it later isn't rolled back at the end of this run.
            if (transacoesDaRotina)
                std::erase(*transacoesDaRotina, conexao);
            return {};
        case TMetodoDeTransacao::EmTransacao:
            return pascal::Value(conexao->inTransaction());
        }
        return {};
    };
    auto erro = [&](const QString &mensagem) {
        return ErroDaRotina(QStringLiteral("Erro no método '") + nome + u'(' + assinatura + QStringLiteral(")' em '") +
                            ds.name() + QStringLiteral("': ") + mensagem);
    };
    r = ComErroDaRotina(executar, erro);
    return true;
}

// The transactions one run of a routine starts: what it leaves open is rolled back when the
// run ends, and a run that ended normally is then told so.
class TTransacoesDaRotina {
public:
    // Runs nest like a stack: the constructor keeps the outer run's list and the destructor
    // restores it. An event fired inside a routine therefore answers for its own transactions
    // only.
    TTransacoesDaRotina() : anteriores_(transacoesDaRotina) { transacoesDaRotina = &abertas_; }
    ~TTransacoesDaRotina()
    {
        // Undone while this list is still the current one. After a normal end Encerrar has already
        // emptied it; after an exception this is where the rollback happens, with no further
        // message.
        Desfazer();
        transacoesDaRotina = anteriores_;
    }
    TTransacoesDaRotina(const TTransacoesDaRotina &) = delete;
    TTransacoesDaRotina &operator=(const TTransacoesDaRotina &) = delete;

    void Encerrar(const QString &onde)
    {
        // To be called when the routine has ended normally. It throws if something was still open,
        // so a forgotten Commit is reported instead of silently losing the work.
        if (Desfazer())
            throw EErro(QStringLiteral("A transação iniciada em '") + onde +
                        QStringLiteral("' não foi encerrada com Commit ou Rollback e foi desfeita"));
    }

private:
    bool Desfazer()
    {
        bool desfez = false;
        // A connection whose transaction has ended by other means is passed over and doesn't count
        // as undone.
        for (db::Connection *c : abertas_)
            if (c->inTransaction()) {
                try {
                    // A rollback may fail, for example on a lost connection. The error stops here
                    // because this also runs in the destructor, and the remaining connections
                    // still have to be undone.
                    c->rollback();
                } catch (...) {
                }
                desfez = true;
            }
        abertas_.clear();
        return desfez;
    }
    std::vector<db::Connection *> abertas_;
    std::vector<db::Connection *> *anteriores_;
};

enum class TMetodoDeEdicao { ConstrutorComErro, FormShow, UsarTransacao, ModoInterativo, AbrirNovoRegistro };
const TDefinicaoDeMetodo<TMetodoDeEdicao> MetodosDeEdicao[] = {
    {u"ConstrutorComErro", u"", TMetodoDeEdicao::ConstrutorComErro},
    {u"FormShow", u"", TMetodoDeEdicao::FormShow},
    {u"UsarTransacao", u"bool", TMetodoDeEdicao::UsarTransacao},
    {u"ModoInterativo", u"bool", TMetodoDeEdicao::ModoInterativo},
    {u"AbrirNovoRegistro", u"", TMetodoDeEdicao::AbrirNovoRegistro},
};

bool ExecutarMetodoDeEdicao(TEdicaoDoScript &edicao, QObject *o, const QString &nome, pascal::ValueList &args,
                            pascal::Value &r)
{
    const auto *m = ProcurarPorNome(MetodosDeEdicao, nome);
    if (!m)
        return false;
    const QString assinatura = QString::fromUtf16(m->assinatura);
    // Makes sure that args[0] exists for UsarTransacao and ModoInterativo, which read it below
    // without a test.
    TCompiladorPascal::VerificarParametrosObrigatorios(nome, assinatura, args);
    auto executar = [&]() -> pascal::Value {
        switch (m->metodo) {
        // ConstrutorComErro is the one method of the five with a result; the others answer an
        // empty value.
        case TMetodoDeEdicao::ConstrutorComErro: return pascal::Value(edicao.ConstrutorComErroDoScript());
        case TMetodoDeEdicao::FormShow: edicao.FormShowDoScript(); return {};
        case TMetodoDeEdicao::UsarTransacao: edicao.UsarTransacaoDoScript(args[0].toBool()); return {};
        case TMetodoDeEdicao::ModoInterativo: edicao.ModoInterativoDoScript(args[0].toBool()); return {};
        case TMetodoDeEdicao::AbrirNovoRegistro: edicao.AbrirNovoRegistroDoScript(); return {};
        }
        return {};
    };
    auto erro = [&](const QString &mensagem) {
        return ErroDaRotina(QStringLiteral("Erro no método '") + nome + u'(' + assinatura + QStringLiteral(")' em '") +
                            o->objectName() + QStringLiteral("': ") + mensagem);
    };
    r = ComErroDaRotina(executar, erro);
    return true;
}

QVariant ArgumentoDeObjetoAgregado(const pascal::Value &v)
{
    // Datasets and fields have adapters of their own and are no QObjectAdapter, so they are
    // unpacked here to the db pointers the program works with. The rest, controls included, goes
    // to ComoVariant.
    if (const pascal::Object *o = v.object()) {
        if (const auto *d = dynamic_cast<const TAdaptadorDeDataSet *>(o))
            return QVariant::fromValue(d->DataSet());
        // The field is looked up again at this moment, and an adapter whose field has gone isn't
        // passed on as a field pointer.
        if (const auto *c = dynamic_cast<const TAdaptadorDeCampo *>(o))
            if (db::Field *campo = c->Campo())
                return QVariant::fromValue(campo);
    }
    return ComoVariant(v);
}

// The way back from ArgumentoDeObjetoAgregado: the object kept in a parameter returns to the
// routine as an adapter. Its lifetime is that of the aggregated object `dono`, and an empty
// parameter comes back as nil.
pascal::Value ValorDoObjetoDoParametro(TObjetoAgregado &dono, const TObjetoDoParametro &objeto)
{
    if (db::Dataset *d = objeto.DataSet())
        return ObjetoDoDataSet(VidaDoObjeto(&dono), d);
    if (db::Field *c = objeto.Campo())
        return pascal::Value(pascal::ObjectPtr(std::make_shared<TAdaptadorDeCampo>(VidaDoObjeto(&dono), &c->dataset(), c->fieldName())));
    return ObjetoDoQObject(objeto.QObjeto());
}

// The methods routines call on aggregated objects.
enum class TMetodoDeObjeto { Acionar, AssinalarParametro, ObterParametro, ObterObjetoDoParametro };
const TDefinicaoDeMetodo<TMetodoDeObjeto> MetodosDeObjetoAgregado[] = {
    {u"Acionar", u"", TMetodoDeObjeto::Acionar},
    {u"AssinalarParametro", u"String,String,TObject[opc]", TMetodoDeObjeto::AssinalarParametro},
    {u"ObterParametro", u"String", TMetodoDeObjeto::ObterParametro},
    {u"ObterObjetoDoParametro", u"String", TMetodoDeObjeto::ObterObjetoDoParametro},
};

bool ExecutarMetodoDoObjetoAgregado(TObjetoAgregado &objeto, const QString &nome, pascal::ValueList &args, pascal::Value &r)
{
    const auto *m = ProcurarPorNome(MetodosDeObjetoAgregado, nome);
    if (!m)
        return false;
    const QString assinatura = QString::fromUtf16(m->assinatura);
    TCompiladorPascal::VerificarParametrosObrigatorios(nome, assinatura, args);
    // An argument left out reads as an empty text, so optional ones need no test of their own.
    auto texto = [&](size_t i) { return i < args.size() ? args[i].toString() : QString(); };
    auto executar = [&]() -> pascal::Value {
        switch (m->metodo) {
        case TMetodoDeObjeto::Acionar:
            // Started by the routine, as by a control's change: the object decides whether it runs.
            objeto.Acionar(true);
            return {};
        case TMetodoDeObjeto::AssinalarParametro:
            // With two arguments the parameter gets a plain text; a third one passes a dataset, a
            // field or a control along with it.
            if (args.size() < 3)
                objeto.Parametros().AssinalarValor(texto(0), texto(1));
            else
                objeto.AssinalarParametro(texto(0), texto(1), TObjetoDoParametro::DoVariant(ArgumentoDeObjetoAgregado(args[2])));
            // Answers the parameter as the object now holds it, read back after the assignment,
            // not the text that was given.
            return pascal::Value(objeto.ObterParametro(texto(0)));
        case TMetodoDeObjeto::ObterParametro: return pascal::Value(objeto.ObterParametro(texto(0)));
        case TMetodoDeObjeto::ObterObjetoDoParametro: return ValorDoObjetoDoParametro(objeto, objeto.ObterObjeto(texto(0)));
        }
        return {};
    };
    auto erro = [&](const QString &mensagem) {
        // The object is named in the message by its own parameter "NomeDoObjeto", not by its Qt
        // object name.
        return ErroDaRotina(QStringLiteral("Erro no método '") + nome + u'(' + assinatura + QStringLiteral(")' em '") +
                            objeto.ObterParametro(QStringLiteral("NomeDoObjeto")) + QStringLiteral("': ") + mensagem);
    };
    r = ComErroDaRotina(executar, erro);
    return true;
}

// The methods routines call on entities, after the master's fields and the entity's tables.
enum class TMetodoDeEntidade { Localizar, Inserir, Gravar, Excluir };
const TDefinicaoDeMetodo<TMetodoDeEntidade> MetodosDeEntidade[] = {
    {u"Localizar", u"int", TMetodoDeEntidade::Localizar},
    {u"Inserir", u"", TMetodoDeEntidade::Inserir},
    {u"Gravar", u"", TMetodoDeEntidade::Gravar},
    {u"Excluir", u"", TMetodoDeEntidade::Excluir},
};

bool ExecutarMetodoDeEntidade(TEntidadeDoScript &entidade, QObject *o, const QString &nome, pascal::ValueList &args,
                              pascal::Value &r)
{
    // Fields and tables are looked for when there are no arguments, and before the methods: a
    // master field called "Gravar" would be returned in place of the method of that name.
    if (args.empty()) {
        db::Dataset *mestre = entidade.MestreDaEntidade();
        if (db::Field *campo = mestre ? mestre->findField(nome) : nullptr) {
            // The lifetime is that of the entity's object `o`, while the field itself is found
            // through the master dataset at each use.
            r = pascal::Value(pascal::ObjectPtr(std::make_shared<TAdaptadorDeCampo>(VidaDoObjeto(o), mestre, campo->fieldName())));
            return true;
        }
        if (db::Dataset *ds = DataSetDoDono(o, nome)) {
            r = ObjetoDoDataSet(VidaDoObjeto(o), ds);
            return true;
        }
    }
    const auto *m = ProcurarPorNome(MetodosDeEntidade, nome);
    if (!m)
        return false;
    const QString assinatura = QString::fromUtf16(m->assinatura);
    TCompiladorPascal::VerificarParametrosObrigatorios(nome, assinatura, args);
    auto executar = [&]() -> pascal::Value {
        switch (m->metodo) {
        // Localizar takes the record's number as an int and is the one of the four that returns
        // something.
        case TMetodoDeEntidade::Localizar: return pascal::Value(entidade.LocalizarDoScript(int(args[0].toInt())));
        case TMetodoDeEntidade::Inserir: entidade.InserirDoScript(); return {};
        case TMetodoDeEntidade::Gravar: entidade.GravarDoScript(); return {};
        case TMetodoDeEntidade::Excluir: entidade.ExcluirDoScript(); return {};
        }
        return {};
    };
    auto erro = [&](const QString &mensagem) {
        return ErroDaRotina(QStringLiteral("Erro no método '") + nome + u'(' + assinatura + QStringLiteral(")' em '") +
                            entidade.NomeDaEntidade() + QStringLiteral("': ") + mensagem);
    };
    r = ComErroDaRotina(executar, erro);
    return true;
}

// For example "Erro no método 'GoTo(int)' em 'TwwBookmarkListDeGrade': " and then the reason.
QString MensagemDoMetodo(const QString &nome, const QString &assinatura, const QString &objeto, const QString &mensagem)
{
    return QStringLiteral("Erro no método '") + nome + u'(' + assinatura + QStringLiteral(")' em '") + objeto +
           QStringLiteral("': ") + mensagem;
}

// For the methods that can't do without a customisation: it throws where ExecutarMetodoDeTela
// merely passes the name on. Both take it from the host now running.
TCustomizacao &CustomizacaoDaRotina()
{
    TCustomizacao *c = hostEmExecucao ? hostEmExecucao->ObterLibCamposAgregados() : nullptr;
    if (!c)
        throw EErro(QStringLiteral("A janela da rotina não tem customização"));
    return *c;
}

// A routine's value as a parameter's type: text, 32-bit integer, double or date; nothing else.
db::FieldType TipoDoValor(const pascal::Value &v)
{
    switch (v.type()) {
    case pascal::Type::String: return db::FieldType::String;
    case pascal::Type::Integer:
        // An integer beyond 32 bits, such as 3000000000, finds no type here and ends in the error
        // below, as do null and empty values. A routine passing one of these has to give the type
        // letter.
        if (v.toInt() >= std::numeric_limits<qint32>::min() && v.toInt() <= std::numeric_limits<qint32>::max())
            return db::FieldType::Integer;
        break;
    case pascal::Type::Float: return db::FieldType::Float;
    case pascal::Type::Date: return db::FieldType::DateTime;
    default: break;
    }
    throw EErro(QStringLiteral("Tipo do valor do parâmetro não identificado"));
}

// "AssinalarParametro"/"IniciarParametro" (name, value, type letter, direction): a type or a
// direction the parameter already has is kept.
void AssinalarParametroDoDataSet(db::Dataset &ds, const pascal::ValueList &args)
{
    const QString nome = args[0].toString();
    db::Param *p = ds.findParam(nome);
    if (!p)
        throw EErro(QStringLiteral("Parâmetro '%1' não encontrado em '%2'").arg(nome, ds.name()));
    // The type is settled before the value is set. A parameter that already has one skips this
    // whole step, so the letter isn't even read or checked then.
    if (p->type() == db::FieldType::Unknown) {
        const QString letra = args.size() > 2 ? args[2].toString().trimmed().toUpper() : QString();
        // Without a letter the value decides: 'abc' makes a String, 10 an Integer, 1.5 a Float.
        // With a letter the value may be null, which is how an output parameter is declared.
        if (letra.isEmpty())
            p->setType(TipoDoValor(args[1]));
        else if (const db::FieldType t = ObterTipoDeCampoPorLetra(letra, 15, 2); t != db::FieldType::Unknown)
            p->setType(t);
        else
            throw EErro(QStringLiteral("Tipo '%1' do parâmetro '%2' não identificado").arg(letra, nome));
    }
    // Runs when the parameter is still an input and a fourth argument was given. "S" makes it an
    // output and "ES" both; any other text leaves it an input.
    if (p->direction() == db::ParamDirection::Input && args.size() > 3) {
        const QString direcao = args[3].toString().trimmed().toUpper();
        p->setDirection(direcao == u"S" ? db::ParamDirection::Output
                        : direcao == u"ES" ? db::ParamDirection::InputOutput
                                           : db::ParamDirection::Input);
    }
    p->setValue(ValorParaGravar(args[1]));
}

enum class TMetodoDeDataSet { Disponibilizar, AssinalarParametro, AcrescentarCampos };
const TDefinicaoDeMetodo<TMetodoDeDataSet> MetodosDeDataSet[] = {
    {u"DisponibilizarParaExibicao", u"", TMetodoDeDataSet::Disponibilizar},
    {u"AssinalarParametro", u"String,Variant,String[opc],String[opc]", TMetodoDeDataSet::AssinalarParametro},
    {u"IniciarParametro", u"String,Variant,String[opc],String[opc]", TMetodoDeDataSet::AssinalarParametro},
    {u"AcrescentarCamposAgregados", u"", TMetodoDeDataSet::AcrescentarCampos},
};

bool ExecutarMetodoDoDataSet(db::Dataset &ds, const std::weak_ptr<const void> &vida, const QString &nome,
                             pascal::ValueList &args, pascal::Value &r)
{
    // The last place where a dataset looks for a name. When no method has it, a call without
    // arguments is tried as a field, which is what makes ds.Nome work beside ds['Nome'].
    const auto *m = ProcurarPorNome(MetodosDeDataSet, nome);
    if (!m) {
        if (!args.empty())
            return false;
        for (int i = 0; i < ds.fieldCount(); ++i)
            if (MesmoIdentificador(ds.field(i).fieldName(), nome)) {
                r = pascal::Value(pascal::ObjectPtr(std::make_shared<TAdaptadorDeCampo>(vida, &ds, ds.field(i).fieldName())));
                return true;
            }
        return false;
    }
    const QString assinatura = QString::fromUtf16(m->assinatura);
    TCompiladorPascal::VerificarParametrosObrigatorios(nome, assinatura, args);
    auto executar = [&]() -> pascal::Value {
        switch (m->metodo) {
        // These two ask for the customisation when they run, not when the name is found, so a
        // window without one gives an error naming the method.
        case TMetodoDeDataSet::Disponibilizar: CustomizacaoDaRotina().DisponibilizarParaExibicao(ds); break;
        case TMetodoDeDataSet::AssinalarParametro: AssinalarParametroDoDataSet(ds, args); break;
        case TMetodoDeDataSet::AcrescentarCampos: CustomizacaoDaRotina().AcrescentarCamposAgregadosDoScript(ds); break;
        }
        return {};
    };
    auto erro = [&](const QString &mensagem) {
        return ErroDaRotina(MensagemDoMetodo(QString::fromUtf16(m->nome), assinatura, ds.name(), mensagem));
    };
    r = ComErroDaRotina(executar, erro);
    return true;
}

// The column entries of a grid ("field\twidth\ttitle\tflags"); a grid that shows its dataset's
// fields gets them from its visible fields, so that a routine may change those as well.
QStringList EntradasDaGrade(const ui::DatasetGrid &grade)
{
    // A grid with a column list of its own answers with it; the fields are consulted only in the
    // other case.
    if (!grade.useDatasetFields())
        return grade.selected();
    // A visible field NOME, 40 wide and labelled "Cliente", gives the entry "NOME", "40",
    // "Cliente" joined by tabs, without the fourth part. A grid with no dataset gives an empty
    // list.
    QStringList entradas;
    if (db::Dataset *ds = grade.dataset())
        for (int i = 0; i < ds->fieldCount(); ++i)
            if (const db::Field &f = ds->field(i); f.visible())
                entradas << f.fieldName() + u'\t' + QString::number(f.displayWidth()) + u'\t' + f.displayLabel();
    return entradas;
}

qsizetype ColunaPeloTitulo(const QStringList &entradas, const QString &titulo)
{
    // The title is the third part of an entry, index 2. The comparison ignores case, the first
    // match wins and -1 means that no column has it.
    for (qsizetype i = 0; i < entradas.size(); ++i)
        if (IgualSemCaixa(entradas[i].section(u'\t', 2, 2), titulo))
            return i;
    return -1;
}

void AplicarEntradas(ui::DatasetGrid &grade, const QStringList &entradas)
{
    // From here on the grid shows this list and no longer follows the fields of its dataset. The
    // next EntradasDaGrade then reads the list back, so changes made one after another add up.
    grade.setUseDatasetFields(false);
    grade.setSelected(entradas);
}

// The rows a grid has selected, as the routines know them ("SelectedList").
class TAdaptadorDeSelecao : public pascal::WeakObject {
public:
    // The name is composed when the list is made, since the messages need it and the grid may be
    // gone by then.
    TAdaptadorDeSelecao(std::weak_ptr<const void> vida, ui::DatasetGrid *grade)
        : WeakObject(std::move(vida)), grade_(grade), nome_(QStringLiteral("TwwBookmarkListDe") + grade->objectName()) {}
    QString className() const override { return QStringLiteral("TwwBookmarkList"); }
    bool get(pascal::Interpreter &, const QString &nome, pascal::ValueList &args, bool, pascal::Value &r) override;

private:
    // Becomes null by itself when the grid is destroyed, which `get` tests before touching it.
    QPointer<ui::DatasetGrid> grade_;
    QString nome_;
};

enum class TMetodoDeSelecao { Count, GoTo };
const TDefinicaoDeMetodo<TMetodoDeSelecao> MetodosDeSelecao[] = {
    {u"Count", u"", TMetodoDeSelecao::Count},
    {u"GoTo", u"int", TMetodoDeSelecao::GoTo},
};

bool TAdaptadorDeSelecao::get(pascal::Interpreter &, const QString &nome, pascal::ValueList &args, bool, pascal::Value &r)
{
    const auto *m = ProcurarPorNome(MetodosDeSelecao, nome);
    if (!m)
        return false;
    if (!grade_)
        LevantarErro(); // the list outlived its grid
    const QString assinatura = QString::fromUtf16(m->assinatura);
    TCompiladorPascal::VerificarParametrosObrigatorios(nome, assinatura, args);
    auto executar = [&]() -> pascal::Value {
        // Read from the grid at each call, so a list the routine keeps in a variable follows the
        // selection as it changes.
        const QList<int> linhas = grade_->selectedRows();
        if (m->metodo == TMetodoDeSelecao::Count)
            return pascal::Value(int(linhas.size()));
        const qint64 i = args[0].toInt();
        if (i < 0 || i >= linhas.size())
            throw EErro(QStringLiteral("Índice fora dos limites: %1").arg(i));
        db::Dataset *ds = grade_->dataset();
        if (!ds)
            throw EErro(QStringLiteral("A grade não tem DataSet"));
        // Row numbers start at 0 and record numbers at 1: if the first selected row is 4, GoTo(0)
        // moves the dataset to record 5.
        ds->setRecNo(linhas[qsizetype(i)] + 1);
        return {};
    };
    auto erro = [&](const QString &mensagem) {
        return ErroDaRotina(MensagemDoMetodo(QString::fromUtf16(m->nome), assinatura, nome_, mensagem));
    };
    r = ComErroDaRotina(executar, erro);
    return true;
}

enum class TMetodoDeGrade { SelectedList, SelectedIndex, Remover, Renomear, SomenteLeitura, Ordenar };
const TDefinicaoDeMetodo<TMetodoDeGrade> MetodosDeGrade[] = {
    {u"SelectedList", u"", TMetodoDeGrade::SelectedList},
    {u"SelectedIndex", u"", TMetodoDeGrade::SelectedIndex},
    {u"RemoverColuna", u"string", TMetodoDeGrade::Remover},
    {u"RenomearColuna", u"string,string", TMetodoDeGrade::Renomear},
    {u"TornarColunaReadOnly", u"string,bool", TMetodoDeGrade::SomenteLeitura},
    {u"OrdenarColuna", u"string,int", TMetodoDeGrade::Ordenar},
};

bool ExecutarMetodoDeGrade(ui::DatasetGrid &grade, const QString &nome, pascal::ValueList &args, pascal::Value &r)
{
    const auto *m = ProcurarPorNome(MetodosDeGrade, nome);
    if (!m)
        return false;
    const QString assinatura = QString::fromUtf16(m->assinatura);
    TCompiladorPascal::VerificarParametrosObrigatorios(nome, assinatura, args);
    // The first switch answers the two reads. The four column methods go on to the common part:
    // take the entries, find the column by its title, change it and give the list back.
    auto executar = [&]() -> pascal::Value {
        switch (m->metodo) {
        case TMetodoDeGrade::SelectedList:
            return pascal::Value(pascal::ObjectPtr(std::make_shared<TAdaptadorDeSelecao>(VidaDoObjeto(&grade), &grade)));
        case TMetodoDeGrade::SelectedIndex: return pascal::Value(grade.selectedIndex());
        default: break;
        }
        QStringList entradas = EntradasDaGrade(grade);
        // A title that no column has isn't an error: the call does nothing, so a routine may
        // remove a column that the grid doesn't show.
        const qsizetype i = ColunaPeloTitulo(entradas, args[0].toString());
        if (i < 0)
            return {};
        QStringList partes = entradas[i].split(u'\t');
        // An entry may have fewer than three parts and still match an empty title. Filling it up
        // makes partes[2] exist for the renaming.
        while (partes.size() < 3)
            partes << QString();
        switch (m->metodo) {
        case TMetodoDeGrade::Remover: entradas.removeAt(i); break;
        case TMetodoDeGrade::Renomear:
            // Parts after the title stay as they were, since the entry is joined again from all
            // its pieces.
            partes[2] = args[1].toString();
            entradas[i] = partes.join(u'\t');
            break;
        case TMetodoDeGrade::SomenteLeitura: {
            db::Dataset *ds = grade.dataset();
            // The first part of the entry names the field. Read-only is set on the field itself,
            // so other controls on the same dataset see it too.
            if (db::Field *f = ds ? ds->findField(partes[0].trimmed()) : nullptr)
                f->setReadOnly(args[1].toBool());
            break;
        }
        case TMetodoDeGrade::Ordenar: {
            const QString entrada = entradas.takeAt(i);
            // The limit is the size after the column was taken out: with four columns, moving one
            // to 9 leaves three entries and inserts at 3, the end. A negative position becomes 0.
            const qint64 para = std::clamp<qint64>(args[1].toInt(), 0, entradas.size());
            entradas.insert(qsizetype(para), entrada);
            break;
        }
        default: break;
        }
        // Reached by all four column methods, TornarColunaReadOnly included: it leaves the entries
        // as they were, but the grid changes to a list of its own.
        AplicarEntradas(grade, entradas);
        return {};
    };
    auto erro = [&](const QString &mensagem) {
        return ErroDaRotina(MensagemDoMetodo(QString::fromUtf16(m->nome), assinatura, grade.objectName(), mensagem));
    };
    r = ComErroDaRotina(executar, erro);
    return true;
}

// The methods a control of a layer above the host declares itself.
QVariant ArgumentoDeObjetoAgregado(const pascal::Value &v);
pascal::Value ValorDoResultado(QObject *dono, const QVariant &v)
{
    // A dataset is recognised by its exact pointer type, before the general test for QObject
    // pointers, and becomes a dataset adapter. Its lifetime is that of the object whose method
    // returned it.
    if (v.metaType() == QMetaType::fromType<db::Dataset *>())
        return ObjetoDoDataSet(VidaDoObjeto(dono), v.value<db::Dataset *>());
    if (v.metaType().flags().testFlag(QMetaType::PointerToQObject))
        return ObjetoDoQObject(v.value<QObject *>());
    // A null result reads as an empty value in the routine, not as a database null.
    return v.isNull() ? pascal::Value() : pascal::Value::fromVariant(v);
}

bool ExecutarMetodoProprio(TMetodosDoScript &metodos, QObject *o, const QString &nome, pascal::ValueList &args,
                           pascal::Value &r)
{
    // The list is kept in a local variable because the iterator and the two lambdas point into it
    // until the call has ended.
    const QList<TMetodosDoScript::TMetodo> lista = metodos.MetodosDoScript();
    const auto m = std::find_if(lista.begin(), lista.end(), [&](const auto &x) { return IgualSemCaixa(x.nome, nome); });
    if (m == lista.end())
        return false;
    TCompiladorPascal::VerificarParametrosObrigatorios(nome, m->assinatura, args);
    auto executar = [&]() -> pascal::Value {
        QVariantList argumentos;
        // Controls, datasets and fields reach the method as pointers inside the QVariant, the same
        // form in which ValorDoResultado accepts a result.
        for (const pascal::Value &a : args)
            argumentos << ArgumentoDeObjetoAgregado(a);
        return ValorDoResultado(o, m->executar(argumentos));
    };
    auto erro = [&](const QString &mensagem) {
        return ErroDaRotina(MensagemDoMetodo(m->nome, m->assinatura, o->objectName(), mensagem));
    };
    r = ComErroDaRotina(executar, erro);
    return true;
}

// The entity a routine works with: its owner's own, or the one its owner (a record window) keeps.
TEntidadeDoScript *EntidadeDaRotina(QObject *dono)
{
    if (!dono)
        return nullptr;
    if (auto *entidade = dynamic_cast<TEntidadeDoScript *>(dono))
        return entidade;
    // Direct children only, and the first one that says it is its owner's entity. One created by a
    // routine under the same window is passed over if it doesn't say so.
    for (QObject *filho : dono->children())
        if (auto *entidade = dynamic_cast<TEntidadeDoScript *>(filho); entidade && entidade->EntidadeDoDono())
            return entidade;
    return nullptr;
}

} // namespace

// The host is a child of the window it serves, which frees it. The query gets its statement here
// but no connection, since ModuloDados may not exist yet; CarregarPrograma sets that.
TCompiladorPascal::TCompiladorPascal(QObject *dono) : QObject(dono), interpretador_(std::make_unique<pascal::Interpreter>())
{
    // One of the reserved names of NomeDisponivelParaScript, so a routine can't reach its own host
    // by name.
    setObjectName(QStringLiteral("CompiladorPascal"));
    qryPrgAgrPorId.setLockType(db::LockType::ReadOnly);
    qryPrgAgrPorId.setSql(QStringList{QStringLiteral("select * from PrgAgr"), QStringLiteral("where idPrgAgr=:idPrgAgr")});
    PrepararInterpretador(*interpretador_);
}

TCompiladorPascal::~TCompiladorPascal() = default;

TCompiladorPascal::TExecutor TCompiladorPascal::DefinirExecutor(TExecutor novo)
{
    // Gives back the previous executor, so that a caller can put it back after its own use. It
    // holds for all hosts, not for one.
    TExecutor antes = std::move(executor());
    executor() = std::move(novo);
    return antes;
}

pascal::Limits TCompiladorPascal::LimitesDaInstalacao()
{
    // The file next to the program is read once and the result kept for the process. A change in
    // it counts after RecarregarLimites.
    if (!limites()) {
        pascal::Limits l;
        const settings::IniFile ini(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tessela.instalacao.ini")));
        auto ler = [&](const char *chave, auto &destino) {
            bool ok = false;
            const qint64 v = ini.value(QStringLiteral("Scripts"), QString::fromLatin1(chave)).trimmed().toLongLong(&ok);
            // A missing key, a text that is no number and a negative number leave the default in
            // place. Zero is accepted.
            if (ok && v >= 0)
                destino = std::remove_reference_t<decltype(destino)>(v);
        };
        // The file speaks of seconds and the interpreter of milliseconds. The default is divided
        // here and multiplied again below, so 30000 stays 30000 when the key is missing and a 5 in
        // the file gives 5000.
        qint64 segundos = l.maxMillis / 1000;
        ler("MaximoDePassos", l.maxSteps);
        ler("MaximoDeSegundos", segundos);
        ler("MaximoDeChamadasAninhadas", l.maxDepth);
        ler("MaximoDeCaracteres", l.maxStringLength);
        ler("VerificarACadaPassos", l.checkEvery);
        l.maxMillis = segundos * 1000;
        // The interval can't be zero like the others, so a 0 in the file falls back to 4096 steps.
        if (l.checkEvery <= 0)
            l.checkEvery = 4096;
        limites() = l;
    }
    pascal::Limits l = *limites();
    // Set on the copy each time, so limits given through DefinirLimites also listen to Esc,
    // whatever they held there.
    l.interrupted = EscPressionado;
    return l;
}

void TCompiladorPascal::DefinirLimites(const pascal::Limits &l)
{
    limites() = l;
}

void TCompiladorPascal::RecarregarLimites()
{
    limites().reset();
}

// Connects an interpreter to this host. It serves the host's own interpreter and the temporary one
// of AvaliarExpressao; the lambdas keep `this`, so neither may outlive the host.
void TCompiladorPascal::PrepararInterpretador(pascal::Interpreter &in)
{
    in.onGetValue = [this](const QString &nome, pascal::Object *aplicado, pascal::ValueList &args, pascal::Value &r) {
        if (aplicado)
            return false; // the adapters answer for their objects
        // The host's variables come first, so one named like a control or a function hides it.
        // After them come the resolver, the window, its controls, the added datasets, the window's
        // datasets and at last the functions.
        if (const TCpObj *v = ObterVariavel(nome)) {
            // A variable bound to a field reads the field's value at that moment; another gives
            // the value stored in it. In both, a null of a number type reads 0.
            if (v->campo)
                r = ValorDoCampo(*v->campo);
            else if (v->valor.isNull())
                r = NuloDoTipo(v->tipo);
            else
                r = pascal::Value::fromVariant(v->valor);
            return true;
        }
        if (QVariant valor; resolvedor_ && resolvedor_(nome, valor)) {
            r = valor.isNull() ? pascal::Value::null() : pascal::Value::fromVariant(valor);
            return true;
        }
        // The run-time library's names pass straight to it: a loop calling Copy would
        // otherwise walk every control of the window at each turn.
        static const QSet<QString> daBiblioteca = [] {
            QSet<QString> s;
            for (const QString &n : pascal::Interpreter::builtinNames())
                s.insert(n.toLower());
            return s;
        }();
        // False leaves the name to the interpreter. The second test keeps the program's own
        // functions out of this shortcut: one listed in Funcoes is answered here even if the
        // library has the same name.
        if (daBiblioteca.contains(nome.toLower()) && !FuncaoDoPrograma(nome))
            return false;
        QObject *dono = parent();
        // The window answers to its base name, without the numeric suffix, so one routine works in
        // any copy of the window.
        if (dono && MesmoIdentificador(ObterNomeBaseDoDono(), nome)) {
            r = ObjetoDoQObject(dono);
            return true;
        }
        // A reserved name, or a host without an owner, can still be a function, so these cases go
        // there directly and skip the search of controls and datasets.
        if (!NomeDisponivelParaScript(nome) || !dono)
            return ExecutarFuncao(nome, args, r);
        for (QObject *c : dono->findChildren<QObject *>()) {
            // The host is itself a child of the window and is left out, along with Qt's internal
            // children, masked boxes and reserved names.
            if (c == this || !ComponenteDaJanela(c) || !MesmoIdentificador(c->objectName(), nome))
                continue;
            r = ObjetoDoQObject(c);
            return true;
        }
        for (db::Dataset *ds : dataSets_)
            if (NomeDisponivelParaScript(ds->name()) && MesmoIdentificador(ds->name(), nome)) {
                // Datasets found from here have the host's lifetime: an adapter the routine keeps
                // in a global variable expires when the host is destroyed.
                r = ObjetoDoDataSet(vida_, ds);
                return true;
            }
        if (db::Dataset *ds = DataSetDoDono(dono, nome)) {
            r = ObjetoDoDataSet(vida_, ds);
            return true;
        }
        return ExecutarFuncao(nome, args, r);
    };
    in.onSetValue = [this](const QString &nome, pascal::Object *aplicado, const pascal::Value &valor) {
        // An assignment to a property of an object. False for all but a grid's SelectedIndex
        // leaves it to the adapter.
        if (aplicado)
            return AtribuirAoObjeto(nome, aplicado, valor);
        auto v = std::find_if(variaveis_.begin(), variaveis_.end(), [&](const TCpObj &x) { return IgualSemCaixa(x.nome, nome); });
        // Not a variable of the host: false leaves the name to the program being interpreted.
        if (v == variaveis_.end())
            return false;
        if (v->somenteLeitura)
            throw EErro(QStringLiteral("A variável '") + nome + QStringLiteral("' é só para leitura"));
        const QVariant q = ValorParaGravar(valor);
        if (v->campo) {
            // The dataset is put into edit if it isn't already, so a routine can assign to a field
            // variable without knowing the dataset behind it. An insertion in progress is kept as
            // it is.
            db::Dataset &ds = v->campo->dataset();
            if (ds.state() != db::DatasetState::Edit && ds.state() != db::DatasetState::Insert)
                ds.edit();
            v->campo->setValue(q);
        } else {
            v->valor = q;
        }
        return true;
    };
    // A used unit: a routine of PrgAgr of that name that is not bound to a table, and active.
    in.onGetUnitSource = [](const QString &unit, QString &fonte) {
        if (!ModuloDados)
            return false;
        // The names of a "uses" clause end here. Of several routines with the same name, the one
        // with the lowest idPrgAgr is taken, and a name without a row returns false.
        db::Dataset q(QStringLiteral("qryPrgAgrPorNomeLinguagem"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(QStringList{QStringLiteral("select Fonte from PrgAgr"),
                             QStringLiteral("where Nome=:Nome and Linguagem=:Linguagem and Tabela is null and Status='Ativo'"),
                             QStringLiteral("order by idPrgAgr")});
        q.paramByName(QStringLiteral("Nome")).setValue(unit);
        q.paramByName(QStringLiteral("Linguagem")).setValue(QStringLiteral("Pascal"));
        q.open();
        if (q.isEmpty())
            return false;
        fonte = q.fieldByName(QStringLiteral("Fonte")).asString();
        return true;
    };
}

void TCompiladorPascal::CarregarPrograma(int idPrgAgr)
{
    // The old source goes first, so a number that doesn't exist, or a program without connection,
    // leaves the host empty and not with the previous routine.
    DefinirFonte(QString());
    qryPrgAgrPorId.close();
    if (!ModuloDados)
        return;
    qryPrgAgrPorId.setConnection(&ModuloDados->EmpresaAdm);
    qryPrgAgrPorId.paramByName(QStringLiteral("idPrgAgr")).setValue(idPrgAgr);
    qryPrgAgrPorId.open();
    if (!qryPrgAgrPorId.isEmpty())
        if (db::Field *fonte = qryPrgAgrPorId.findField(QStringLiteral("Fonte"))) {
            // Two orders matter here. The query is open by now, so DefinirFonte finds the
            // routine's name in it; and the user is noted after DefinirFonte, which clears it.
            DefinirFonte(fonte->asString());
            if (db::Field *usuario = qryPrgAgrPorId.findField(QStringLiteral("UsuarioFonte")))
                usuarioDaFonte_ = usuario->asString();
        }
}

int TCompiladorPascal::ObterIdPrgAgr() const
{
    // Zero stands for no routine loaded, which GravarFonte refuses to save.
    if (!qryPrgAgrPorId.isActive() || qryPrgAgrPorId.isEmpty())
        return 0;
    return qryPrgAgrPorId.fieldByName(QStringLiteral("idPrgAgr")).asInteger();
}

QString TCompiladorPascal::ObterNomeDaRotina() const
{
    if (!qryPrgAgrPorId.isActive() || qryPrgAgrPorId.isEmpty())
        return {};
    return qryPrgAgrPorId.fieldByName(QStringLiteral("Nome")).asString();
}

void TCompiladorPascal::DefinirFonte(const QString &fonte)
{
    usuarioDaFonte_.clear(); // a text given here was saved by no one
    // The compiled program belongs to the source, so setting another one means a new compilation
    // before the next run.
    interpretador_->setSource(fonte);
    interpretador_->setUnitName(ObterNomeDaRotina());
}

QString TCompiladorPascal::ObterFonte() const
{
    return interpretador_->source();
}

bool TCompiladorPascal::FonteVazia() const
{
    return ObterFonte().trimmed().isEmpty();
}

bool TCompiladorPascal::FonteEhUnit() const
{
    // Looks at the first letters after blanks, in any case. A text that begins with something
    // else, a comment included, doesn't count as a unit and isn't kept by CarregarUnitsGlobais.
    return ObterFonte().trimmed().toUpper().startsWith(QLatin1String("UNIT"));
}

void TCompiladorPascal::Compilar()
{
    if (FonteVazia())
        return;
    // The interpreter's errors leave the host as EErro with the interpreter's full text, the kind
    // of exception the callers deal with.
    try {
        interpretador_->compile();
    } catch (const pascal::Error &e) {
        throw EErro(Mensagem(e));
    }
}

bool TCompiladorPascal::ExisteFuncao(const QString &nome)
{
    if (FonteVazia())
        return false;
    try {
        // The source may have to be compiled to answer this, so a syntax error can come out of
        // here as well.
        return interpretador_->hasFunction(nome);
    } catch (const pascal::Error &e) {
        throw EErro(Mensagem(e));
    }
}

QVariant TCompiladorPascal::AvaliarExpressao(const QString &texto)
{
    // A second interpreter with the same names: the routine's compiled program stays.
    pascal::Interpreter in;
    // The same hooks as the routine's, so the text sees the host's variables and the window, and
    // assigning to a variable changes it for the routine too.
    PrepararInterpretador(in);
    in.limits = LimitesDaInstalacao();
    in.setUnitName(ObterNomeDaRotina());
    in.setSource(texto);
    TVigiando vigiando;
    // The text is no saved routine: it gets none of the rights of the one saved.
    TValorTemporario avulso(avaliandoTexto_, true);
    // The adapters and the customisation methods ask hostEmExecucao who is running; without this
    // they would find no host, or that of an outer run.
    TValorTemporario rodando(hostEmExecucao, this);
    try {
        return in.run().toVariant();
    } catch (const pascal::Error &e) {
        // An abort becomes EAbort, which callers take as a quiet end, while the other errors
        // become EErro with a message.
        if (e.isAbort())
            throw EAbort();
        throw EErro(Mensagem(e));
    }
}

void TCompiladorPascal::ExecutarProgramaPrincipal()
{
    if (FonteVazia())
        return;
    // Renewed at each run, so that limits changed in the meantime count.
    interpretador_->limits = LimitesDaInstalacao();
    TVigiando vigiando;
    TValorTemporario rodando(hostEmExecucao, this);
    // Declared outside the try: if the routine fails, its open transactions are rolled back as the
    // function is left, after the error has been translated.
    TTransacoesDaRotina transacoes;
    try {
        interpretador_->run();
        // Inside the try and after run(), so it is reached only when the main block ended
        // normally.
        transacoes.Encerrar(ObterNomeDaRotina());
    } catch (const pascal::Error &e) {
        if (e.isAbort())
            throw EAbort();
        throw EErro(Mensagem(e));
    }
}

void TCompiladorPascal::AcrescentarEvento(const QString &nome, const QString &assinatura, QObject *controle,
                                          const QString &legenda)
{
    eventos_.emplace_back(nome, controle, legenda, assinatura);
}

const TEvento *TCompiladorPascal::ObterEventoPeloNome(const QString &nome) const
{
    // Names compare without regard to case. Null means that the event wasn't declared with
    // AcrescentarEvento.
    for (const TEvento &e : eventos_)
        if (IgualSemCaixa(e.ObterNome(), nome))
            return &e;
    return nullptr;
}

const TEvento *TCompiladorPascal::ObterEventoPelaLegenda(const QString &legenda) const
{
    for (const TEvento &e : eventos_)
        if (IgualSemCaixa(e.ObterLegenda(), legenda))
            return &e;
    return nullptr;
}

bool TCompiladorPascal::ExecutarEvento(const QString &nome, QVariantList *argumentos, bool mostrarErros)
{
    // An event has to be declared even if the routine doesn't handle it: asking for an undeclared
    // one is an error, while a declared one without a procedure in the source simply returns
    // false.
    const TEvento *evento = ObterEventoPeloNome(nome);
    if (!evento)
        throw EErro(QStringLiteral("Evento '") + nome + QStringLiteral("' não definido para a unit '") +
                    ObterNomeDaRotina() + u'\'');
    // Kept before the run, because the message for an undefined error needs it and the routine may
    // do anything to the host in between.
    const QString rotina = ObterNomeDaRotina();
    auto executar = [&]() -> bool {
        if (executor())
            return executor()(*this, nome, argumentos);
        if (FonteVazia() || !interpretador_->hasFunction(nome))
            return false;
        const auto &parametros = evento->Parametros();
        // Fewer values than the signature has parameters is an error; extra ones are ignored.
        // Without a list, the parameters are passed as empty values.
        if (argumentos && argumentos->size() < qsizetype(parametros.size()))
            throw EErro(QStringLiteral("O evento '%1' espera %2 valor(es) e recebeu %3")
                            .arg(nome)
                            .arg(parametros.size())
                            .arg(argumentos->size()));
        // The objects handed to the event live as long as the call.
        auto vidaDaChamada = std::make_shared<int>(0);
        pascal::ValueList valores;
        for (size_t i = 0; i < parametros.size(); ++i) {
            if (!argumentos) {
                valores.emplace_back();
                continue;
            }
            const QVariant &a = (*argumentos)[qsizetype(i)];
            const QString tipo = parametros[i].tipoEscrito.toLower();
            // A dataset or a field has to come as a void pointer, and the type written in the
            // event's signature tells which of the two it is. A wrong type in the signature would
            // cast the pointer to the wrong class. Any other content of the QVariant becomes nil.
            if (tipo == u"tdataset" || tipo == u"tfield") {
                void *p = a.metaType() == QMetaType::fromType<void *>() ? a.value<void *>() : nullptr;
                if (!p)
                    valores.push_back(pascal::Value::nil());
                else if (tipo == u"tdataset")
                    valores.push_back(ObjetoDoDataSet(vidaDaChamada, static_cast<db::Dataset *>(p)));
                else {
                    auto *campo = static_cast<db::Field *>(p);
                    // The field is handed over as dataset and name, and expires with
                    // `vidaDaChamada`: a routine that stores it in a global variable doesn't have
                    // it at the next event.
                    valores.push_back(pascal::Value(pascal::ObjectPtr(
                        std::make_shared<TAdaptadorDeCampo>(vidaDaChamada, &campo->dataset(), campo->fieldName()))));
                }
            } else if (a.metaType().flags() & QMetaType::PointerToQObject) {
                valores.push_back(ObjetoDoQObject(a.value<QObject *>()));
            } else {
                valores.push_back(pascal::Value::fromVariant(a));
            }
        }
        interpretador_->limits = LimitesDaInstalacao();
        TVigiando vigiando;
        TValorTemporario rodando(hostEmExecucao, this);
        // Begins after the arguments are ready and covers just the call. It ends with this lambda,
        // before the errors are shown, so no message box waits with the routine's transaction
        // open.
        TTransacoesDaRotina transacoes;
        interpretador_->call(nome, valores);
        transacoes.Encerrar(nome);
        // Carries var parameters back to the caller: for "var Aceitar: Boolean", what the routine
        // assigned replaces the value in the list. Objects aren't written back, so the caller's
        // pointers stay as they were.
        if (argumentos)
            for (size_t i = 0; i < parametros.size(); ++i)
                if (parametros[i].porReferencia() && !valores[i].isObject())
                    (*argumentos)[qsizetype(i)] = valores[i].toVariant();
        // A routine that wrote the caption itself gets the routine's suffix back.
        if (TCustomizacao *lib = ObterLibCamposAgregados())
            lib->AtualizarTitulo();
        return true;
    };
    auto indefinido = [&] {
        return EErro(QStringLiteral("Erro indefinido ocorreu no evento '") + nome + QStringLiteral("' da unit '") + rotina +
                     u'\'');
    };
    // Called from inside a handler, which is why the bare throw is allowed: it passes on the
    // exception being handled, with its own type. When the error is shown, the event counts as
    // handled.
    auto tratar = [&](const std::exception &e) -> bool {
        if (!mostrarErros)
            throw;
        MostrarExcecaoNucleo(parent(), e, QStringLiteral("TCompiladorPascal::ExecutarEvento"));
        return true;
    };
    try {
        // The inner try brings everything down to EErro or EAbort; the outer one then decides, by
        // `mostrarErros`, between showing and passing on.
        try {
            return executar();
        } catch (const pascal::Error &e) {
            if (e.isAbort())
                throw EAbort();
            throw EErro(Mensagem(e));
        } catch (const EErro &) {
            throw;
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &) {
            throw indefinido();
        } catch (...) {
            throw indefinido();
        }
    } catch (const EAbort &) {
        // An abort shows nothing, even where errors are shown, and the event counts as handled.
        if (mostrarErros)
            return true;
        throw;
    } catch (const EErro &e) {
        return tratar(e);
    }
}

const TCompiladorPascal::TCpObj *TCompiladorPascal::ObterVariavel(const QString &nome) const
{
    // The first of two variables with the same name wins, for reading and for writing alike, so
    // the order of the definitions matters.
    for (const TCpObj &v : variaveis_)
        if (IgualSemCaixa(v.nome, nome))
            return &v;
    return nullptr;
}

void TCompiladorPascal::DefinirVariavel(const QString &nome, const QVariant &valor, db::FieldType tipo)
{
    // Keeps a copy of the value: what a routine assigns stays in the host and reaches no field.
    // The type is noted for the day the value is null.
    variaveis_.push_back(TCpObj{nome, nullptr, valor, TipoDaVariavel(tipo), false});
}

void TCompiladorPascal::DefinirVariavelDoCampo(const QString &nome, db::Field &campo, bool somenteLeitura)
{
    // Keeps a pointer to the field, so the field has to live as long as the host uses the
    // variable. Reads and writes go straight to the current row.
    variaveis_.push_back(TCpObj{nome, &campo, QVariant(), TipoDaVariavel(campo.dataType()), somenteLeitura});
}

void TCompiladorPascal::DefinirVariaveisDoDataSet(const db::Dataset &dataSet, const QString &prefixo)
{
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const db::Field &f = dataSet.field(i);
        // The prefix "Cli" and the field "Razão Social" make the variable CliRazaoSocial, a name
        // that Pascal accepts. Values are copies of the current row and don't follow the dataset
        // when it moves.
        QString nome = RemoverAcentos(prefixo + f.fieldName());
        nome.remove(u' ');
        DefinirVariavel(nome, f.value(), f.dataType());
    }
}

void TCompiladorPascal::ListarVariaveis(QStringList &lista) const
{
    for (const TCpObj &v : variaveis_)
        lista << v.nome;
}

void TCompiladorPascal::ListarNomesDisponiveis(QStringList &lista) const
{
    // Follows what onGetValue finds by name, but leaves out the functions and the datasets the
    // window itself declares.
    ListarVariaveis(lista);
    if (QObject *dono = parent())
        for (QObject *c : dono->findChildren<QObject *>())
            if (ComponenteDaJanela(c))
                lista << c->objectName();
    for (db::Dataset *ds : dataSets_)
        if (NomeDisponivelParaScript(ds->name()))
            lista << ds->name();
    // Sorts the whole list, including what the caller had put in it before.
    lista.sort(Qt::CaseInsensitive);
}

bool TCompiladorPascal::NomeDisponivelParaScript(const QString &nome)
{
    // These two names are compared exactly, while the three below are refused wherever they appear
    // in a name and in any case, so "CompiladorPascal2" is refused too.
    if (nome.trimmed().isEmpty() || nome == u"Memoria" || nome == u"dtsTabela")
        return false;
    for (const char *interno : {"EdicaoDeCodigoPascal", "CompiladorPascal", "LibCamposAgregados"})
        if (nome.contains(QLatin1String(interno), Qt::CaseInsensitive))
            return false;
    return true;
}

void TCompiladorPascal::AcrescentarDataSet(db::Dataset &dataSet)
{
    // The host only notes the pointer: who added the dataset keeps it alive for as long as
    // routines may name it. Those made by CriarDataSet are owned by dataSetsCriados_.
    dataSets_.push_back(&dataSet);
}

TCustomizacao *TCompiladorPascal::ObterLibCamposAgregados() const
{
    // Asks for it through the window behind the host, so a global unit works with the
    // customisation of the window that uses it.
    return ObterCustomizacao(ObterDonoDaRotina());
}

QString TCompiladorPascal::ObterNomeBaseDoDono() const
{
    return parent() ? RemoverSufixoNumerico(parent()->objectName()) : QString();
}

void TCompiladorPascal::CarregarUnitsGlobais(bool recarregar)
{
    // Loaded at the first function that isn't the program's own, and once per host unless
    // `recarregar` is given.
    if (unitsGlobaisCarregadas_ && !recarregar)
        return;
    for (TCompiladorPascal *u : unitsGlobais_)
        delete u;
    unitsGlobais_.clear();
    unitsGlobaisCarregadas_ = true;
    if (!ModuloDados)
        return;
    db::Dataset q(QStringLiteral("qryUnitsGlobais"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(QStringList{QStringLiteral("select Fonte, UsuarioFonte from PrgAgr"),
                         QStringLiteral("where Linguagem='Pascal' and Tabela is null and Status='Ativo'"),
                         QStringLiteral("order by idPrgAgr")});
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // Each unit gets a host of its own, a child of this one, with its own interpreter and its
        // own saved user.
        auto *u = new TCompiladorPascal(this);
        u->DefinirFonte(q.fieldByName(QStringLiteral("Fonte")).asString());
        // Set after DefinirFonte, which clears it. It decides whether the unit itself may use the
        // administrator's connection.
        u->usuarioDaFonte_ = q.fieldByName(QStringLiteral("UsuarioFonte")).asString();
        if (!u->FonteEhUnit()) {
            delete u;
            continue;
        }
        u->Compilar();
        unitsGlobais_.push_back(u);
    }
}

bool TCompiladorPascal::ExecutarFuncaoGlobal(const QString &nome, pascal::ValueList &argumentos, pascal::Value &valor)
{
    // A global unit's own host finds no further units: they would load each other without end.
    if (qobject_cast<TCompiladorPascal *>(parent()))
        return false;
    // In debug mode the units are read again at every call, so that a unit just changed counts.
    const TCustomizacao *lib = ObterLibCamposAgregados();
    CarregarUnitsGlobais(lib && lib->EmModoDeDepuracao());
    for (TCompiladorPascal *u : unitsGlobais_) {
        // The first unit having the function answers, in the order of idPrgAgr, so of two
        // functions with the same name the one in the older number is called.
        pascal::Interpreter &in = *u->interpretador_;
        if (!in.hasFunction(nome))
            continue;
        in.limits = LimitesDaInstalacao();
        // While the unit runs it is the unit that counts as the host: its rights come from the
        // user who saved it, not from the one who saved the calling routine.
        TValorTemporario rodando(hostEmExecucao, u);
        // The same argument list is passed on, so what the function assigns to a var parameter can
        // reach the caller.
        valor = in.call(nome, argumentos);
        return true;
    }
    return false;
}

void TCompiladorPascal::VerificarParametrosObrigatorios(const QString &nome, const QString &assinatura,
                                                        const pascal::ValueList &argumentos)
{
    // Counts the entries without "[opc]" and other than "...": "String,String,TObject[opc]" needs
    // two and "String[opc],..." none. Only the minimum is checked, so extra arguments pass, and
    // types aren't looked at.
    qsizetype obrigatorios = 0;
    for (const QString &entrada : LerCommaText(assinatura))
        if (!entrada.contains(QLatin1String("[opc]")) && entrada != u"...")
            ++obrigatorios;
    if (qsizetype(argumentos.size()) < obrigatorios)
        throw ErroDaRotina(QStringLiteral("Função/Método '") + nome + u'(' + assinatura + QStringLiteral(")' tem ") +
                           QString::number(obrigatorios) + QStringLiteral(" parâmetro(s) obrigatórios"));
}

TCompiladorPascal::TCriadorDeForm TCompiladorPascal::DefinirCriadorDeForm(TCriadorDeForm criador)
{
    TCriadorDeForm antes = std::move(criadorDeForm());
    criadorDeForm() = std::move(criador);
    return antes;
}

TCompiladorPascal::TCriadorDeEntidade TCompiladorPascal::DefinirCriadorDeEntidade(TCriadorDeEntidade criador)
{
    TCriadorDeEntidade antes = std::move(criadorDeEntidade());
    criadorDeEntidade() = std::move(criador);
    return antes;
}

QObject *TCompiladorPascal::ObterDonoDaRotina() const
{
    // A global unit's host serves the window of the host that loaded it.
    QObject *dono = parent();
    // Climbs from host to host until something else is found. The result may be null, for a host
    // created without an owner.
    while (qobject_cast<TCompiladorPascal *>(dono))
        dono = dono->parent();
    return dono;
}

bool TCompiladorPascal::FonteGravadaPorAdministrador() const
{
    // False while a free text is being evaluated, whoever saved the routine loaded in this host. A
    // source given through DefinirFonte has no user to be looked up.
    return !avaliandoTexto_ && LoginAdministrador(usuarioDaFonte_);
}

db::Dataset &TCompiladorPascal::CriarDataSet(const pascal::ValueList &argumentos, bool administrador)
{
    // The administrator's connection reaches what the operator may not: only a routine that an
    // administrator saved gets it.
    if (administrador && !FonteGravadaPorAdministrador())
        throw EErro(QStringLiteral("A conexão do administrador só pode ser usada por rotinas gravadas por um administrador"));
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    QObject *dono = ObterDonoDaRotina();
    // A name is free when no child of the window, at any depth, and no dataset of the host has it,
    // in any case. Otherwise a routine naming the dataset would get the other object.
    auto livre = [&](const QString &nome) {
        if (dono)
            for (const QObject *c : dono->findChildren<QObject *>())
                if (IgualSemCaixa(c->objectName(), nome))
                    return false;
        for (const db::Dataset *ds : dataSets_)
            if (IgualSemCaixa(ds->name(), nome))
                return false;
        return true;
    };
    QString nome = QStringLiteral("DataSet");
    // The first is "DataSet", the next ones "DataSet1", "DataSet2" and so on.
    for (int i = 1; !livre(nome); ++i)
        nome = QStringLiteral("DataSet") + QString::number(i);
    auto novo = std::make_unique<db::Dataset>(nome);
    // Taken before the pointer moves into dataSetsCriados_: the dataset stays where it is in
    // memory, so the reference is still good at the return.
    db::Dataset &ds = *novo;
    ModuloDados->LigarDataSet(ds);
    ds.setConnection(administrador ? &ModuloDados->EmpresaAdm : &ModuloDados->Empresa);
    dataSetsCriados_.push_back(std::move(novo));
    AcrescentarDataSet(ds);
    // Without arguments the routine gets a bare dataset, closed and without a statement, whose
    // lock type isn't made read-only here.
    if (argumentos.empty())
        return ds;
    ds.setSql(argumentos[0].toString());
    // The arguments after the statement declare its parameters as "name=letter". "Total = N" gives
    // the name "Total" and the letter "N"; "Total" alone and "=N" are errors.
    for (size_t i = 1; i < argumentos.size(); ++i) {
        const QString declaracao = argumentos[i].toString();
        const qsizetype igual = declaracao.indexOf(u'=');
        if (igual <= 0)
            throw EErro(QStringLiteral("Declaração de parâmetro inválida: '%1'").arg(declaracao));
        const QString parametro = declaracao.left(igual).trimmed();
        const QString letra = declaracao.mid(igual + 1).trimmed();
        // "N" declares a number with decimals, whatever its size.
        const db::FieldType tipo = letra.startsWith(u'N') ? db::FieldType::Float : ObterTipoDeCampoPorLetra(letra, 0, 0);
        // The statement may already have brought the parameter along; if not, it is added. Either
        // way it ends up with the declared type and as an input.
        db::Param *p = ds.findParam(parametro);
        if (!p) {
            ds.params().add(db::Param(parametro, tipo));
            p = ds.findParam(parametro);
        }
        p->setType(tipo);
        p->setDirection(db::ParamDirection::Input);
    }
    ds.setLockType(db::LockType::ReadOnly);
    // A statement alone can run at once and is opened. With declared parameters the dataset is
    // returned closed, since their values have to be set before the routine opens it.
    if (argumentos.size() == 1)
        ds.open();
    return ds;
}

bool TCompiladorPascal::ExecutarFuncao(const QString &nome, pascal::ValueList &argumentos, pascal::Value &valor)
{
    // The program's functions come before those of the global units. False from there means that
    // nobody knows the name.
    const TDefinicaoDeFuncao *f = ObterFuncao(nome);
    if (!f)
        return ExecutarFuncaoGlobal(nome, argumentos, valor);
    const QString assinatura = QString::fromUtf16(f->assinatura);
    // CriarForm is left out because it has a message of its own for a call without arguments.
    if (f->funcao != TFuncao::CriarForm)
        VerificarParametrosObrigatorios(nome, assinatura, argumentos);
    auto texto = [&](size_t i) { return i < argumentos.size() ? argumentos[i].toString() : QString(); };
    auto calcular = [&]() -> pascal::Value {
        switch (f->funcao) {
        case TFuncao::Self: return ObjetoDoQObject(parent());
        // The same numbers that a dataset's LockType gives back, so "ds.LockType = ltReadOnly"
        // compares 1 with 1.
        case TFuncao::LtReadOnly: return pascal::Value(1);
        case TFuncao::LtOptimistic: return pascal::Value(3);
        case TFuncao::LtBatchOptimistic: return pascal::Value(4);
        case TFuncao::RfReplaceAll: return pascal::Value(0);
        case TFuncao::RfIgnoreCase: return pascal::Value(1);
        case TFuncao::DgMultiSelect: return pascal::Value(14);
        case TFuncao::MostrarPergunta: return pascal::Value(MensagemPergunta(texto(0), int(argumentos[1].toInt())));
        case TFuncao::MostrarAdvertencia: MensagemAdvertencia(texto(0)); return {};
        case TFuncao::Mostrar: MensagemSemIcone(texto(0)); return {};
        case TFuncao::ObterNomeDoUsuario:
            if (!ModuloDados)
                throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
            return pascal::Value(ModuloDados->ObterNomeOperador());
        case TFuncao::ObterData:
            if (!ModuloDados)
                throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
            // The date is the database server's, not that of the local machine; the same goes for
            // ObterDataHora.
            return pascal::Value::fromVariant(QVariant(ModuloDados->ObterDataServidor()));
        case TFuncao::ObterDataHora:
            if (!ModuloDados)
                throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
            return pascal::Value::fromVariant(QVariant(ModuloDados->ObterDataHoraServidor()));
        case TFuncao::CriarDataSet:
        case TFuncao::CriarDataSetAdm:
            // One path for both names: the flag picks the connection and asks for a routine saved
            // by an administrator.
            return ObjetoDoDataSet(vida_, &CriarDataSet(argumentos, f->funcao == TFuncao::CriarDataSetAdm));
        case TFuncao::CriarEntidade: {
            if (!criadorDeEntidade())
                throw EErro(QStringLiteral("Entidades não estão disponíveis: a customização não foi iniciada neste programa"));
            // Freed with the routine's window, or with this host when it serves none.
            QObject *dono = ObterDonoDaRotina();
            // The creator is installed from outside with DefinirCriadorDeEntidade, hence the test
            // above. A null answer from it reaches the routine as nil.
            return ObjetoDoQObject(criadorDeEntidade()(texto(0), dono ? dono : this));
        }
        case TFuncao::ObterTotalDaColuna:
        case TFuncao::ObterMaiorValorDaColuna:
        case TFuncao::ObterMenorValorDaColuna: {
            // Starts from the window and not from parent(), so a global unit called by an entity's
            // routine finds that entity.
            TEntidadeDoScript *entidade = EntidadeDaRotina(ObterDonoDaRotina());
            if (!entidade)
                throw EErro(QStringLiteral("Esta função só pode ser usada em rotinas vinculadas a uma entidade"));
            const auto valor = f->funcao == TFuncao::ObterTotalDaColuna        ? TEntidadeDoScript::TValorDaColuna::Total
                               : f->funcao == TFuncao::ObterMaiorValorDaColuna ? TEntidadeDoScript::TValorDaColuna::Maior
                                                                                : TEntidadeDoScript::TValorDaColuna::Menor;
            // One method of the entity serves the three functions, and `valor` tells which figure
            // is wanted. A third argument left out goes as an empty text.
            return pascal::Value(entidade->ObterValorDaColuna(texto(0), texto(1), texto(2), valor));
        }
        case TFuncao::CriarObjetoParaExibicao: {
            TCustomizacao *lib = ObterLibCamposAgregados();
            if (!lib)
                throw EErro(QStringLiteral("Objeto não contém 'TLibCamposAgregados' vinculado"));
            // The 32 places of an object: its type and name take two.
            TArgumentosDoObjeto parametros;
            // argumentos[2] goes to place 0 and argumentos[31] to place 29; further ones are
            // dropped without an error.
            for (size_t i = 2; i < argumentos.size() && i - 2 < 30; ++i)
                parametros[i - 2] = ArgumentoDeObjetoAgregado(argumentos[i]);
            return ObjetoDoQObject(lib->CriarObjetoAgregado(texto(0), texto(1), parametros));
        }
        case TFuncao::CriarForm: {
            if (argumentos.empty())
                throw EErro(QStringLiteral("Esta função deve ter pelo menos um parâmetro contendo o nome do form"));
            const QString form = texto(0);
            QVariantList parametros;
            // At most 31 values go along after the form's name. A control among them travels as
            // its QObject pointer.
            for (size_t i = 1; i < argumentos.size() && parametros.size() < 31; ++i)
                parametros.append(ComoVariant(argumentos[i]));
            // No creator installed and a creator that knows no such form both give null, and so
            // the same message.
            QObject *criado = criadorDeForm()
                                  ? criadorDeForm()(ObterDonoDaRotina(), form, parametros, int(parametros.size()))
                                  : nullptr;
            if (!criado)
                throw EErro(QStringLiteral("Form '") + form + QStringLiteral("' não encontrado"));
            return ObjetoDoQObject(criado);
        }
        case TFuncao::ObterParametro: {
            if (!ModuloDados)
                throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
            db::Dataset &parametros = ModuloDados->ParametrosEmpresa;
            // Opened at the first request and left open, so the later ones read the same loaded
            // row.
            if (!parametros.isActive())
                parametros.open();
            const QString parametro = texto(0);
            db::Field *campo = parametros.findField(parametro);
            if (!campo)
                throw EErro(QStringLiteral("Parâmetro '") + parametro + QStringLiteral("' não encontrado"));
            return campo->isNull() ? pascal::Value::null() : pascal::Value::fromVariant(campo->value());
        }
        case TFuncao::UsarCaption: {
            TCustomizacao *lib = ObterLibCamposAgregados();
            if (!lib)
                throw EErro(QStringLiteral("Objeto não contém 'TLibCamposAgregados' vinculado"));
            // The title alone: the routine's suffix stays.
            lib->AlterarTitulo(texto(0));
            return {};
        }
        case TFuncao::StringReplace: {
            bool todas = false, semCaixa = false;
            // Without flags the first occurrence is replaced, with case respected.
            if (argumentos.size() > 3)
                for (const pascal::Value &m : Membros(argumentos[3])) {
                    // The flags are the numbers of rfReplaceAll, 0, and rfIgnoreCase, 1. They may
                    // come as a set, as an array or as a single value.
                    const qint64 n = m.toInt();
                    todas = todas || n == 0;
                    semCaixa = semCaixa || n == 1;
                }
            // The limit is that of the interpreter's last run, the same one that holds for the
            // texts the routine builds itself.
            return pascal::Value(SubstituirTexto(texto(0), texto(1), texto(2), todas, semCaixa,
                                                 interpretador_->limits.maxStringLength));
        }
        case TFuncao::NuloOuEmBranco: {
            const pascal::Value &v = argumentos[0];
            // A text of blanks counts as empty, while the number 0 doesn't: other types count only
            // when empty or null.
            return pascal::Value(v.isString() ? v.rawString().trimmed().isEmpty() : v.isEmpty() || v.isNull());
        }
        case TFuncao::ValidarInscricaoEstadual:
            return pascal::Value(ConsisteInscricaoEstadual(texto(0), texto(1)));
        }
        return {};
    };
    // `assinatura` is shown as written in the table, "[opc]" included, so the operator sees which
    // arguments the function expects.
    auto erro = [&](const QString &mensagem) {
        if (f->constante)
            return ErroDaRotina(QStringLiteral("Erro na constante '") + nome +
                                QStringLiteral("': Não há parâmetros em constante") + mensagem);
        return ErroDaRotina(QStringLiteral("Erro na função '") + nome + u'(' + assinatura + QStringLiteral(")': ") + mensagem);
    };
    valor = ComErroDaRotina(calcular, erro);
    return true;
}

void TCompiladorPascal::GravarFonte(const QString &fonte)
{
    const int id = ObterIdPrgAgr();
    // Saving needs a row to write to: a source given by DefinirFonte to a host that never loaded a
    // routine can't be saved here.
    if (id <= 0 || !ModuloDados)
        throw EErro(QStringLiteral("Não há rotina carregada para gravar a fonte"));
    // The operator's own connection: the database lets only administrators write routines.
    db::Dataset gravar(QStringLiteral("qryGravarFonte"));
    gravar.setConnection(&ModuloDados->Empresa);
    gravar.setSql(QStringList{QStringLiteral("update PrgAgr set Fonte=:Fonte, UsuarioFonte=:UsuarioFonte"),
                              QStringLiteral("where idPrgAgr=:idPrgAgr")});
    gravar.paramByName(QStringLiteral("Fonte")).setValue(fonte);
    // Notes who saves the text. FonteGravadaPorAdministrador reads this user after the next load,
    // so saving also changes the rights the routine runs with.
    gravar.paramByName(QStringLiteral("UsuarioFonte")).setValue(ModuloDados->Empresa.login());
    gravar.paramByName(QStringLiteral("idPrgAgr")).setValue(id);
    gravar.execSQL();
    // Loads the routine again from the database, so the source, the user and the name in the host
    // are those now stored.
    CarregarPrograma(id);
}
