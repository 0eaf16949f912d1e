/*
 * Keeps the named objects attached to an engine and starts three kinds of them, and holds a small
 * ordered list of editable fields. An object enters through IncluirObjetoAgregado, which gives it
 * the engine and a parent before Iniciar runs, because Iniciar asks the engine for a field
 * definition to complete the object's parameters. Those parameters are the shared state: start-up
 * fills them and later calls read them again. The lookup edit box also listens to the widgets it
 * receives as parameters, so that keys and title clicks reach Acionar, which rebuilds the query's
 * text and reopens it.
 */
#include "Repositorio/custom/ObjetosAgregados.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ObjetosSQL.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"

#include <QKeyEvent>
#include <algorithm>
#include <memory>

TObjetosAgregados::TObjetosAgregados(TCustomizacao *motor, QObject *dono) : QObject(dono), motor_(motor) {}

TCustomizacao *TObjetosAgregados::Motor() const
{
    // The QPointer turns null once the engine is destroyed, so callers test the result. The
    // static_cast relies on the constructor, which accepts nothing but a TCustomizacao.
    return static_cast<TCustomizacao *>(motor_.data());
}

TObjetoAgregado *TObjetosAgregados::IncluirObjetoAgregado(std::unique_ptr<TObjetoAgregado> objeto,
                                                           const TArgumentosDoObjeto &argumentos)
{
    if (!objeto)
        LevantarErro();
    // The name is tested before start-up, so a refused duplicate has run none of its Iniciar.
    if (ObterObjetoAgregado(objeto->Nome()))
        LevantarErro(QStringLiteral("Já existe objeto com o nome '") + objeto->Nome() + u'\'');
    objeto->DefinirMotor(Motor());
    // A child of the list from the start, so that it finds its window while it starts.
    objeto->setParent(this);
    objeto->Iniciar(argumentos);
    // Until this line the unique_ptr still owns the object, so an error raised in Iniciar deletes
    // it, and its QObject destructor detaches it from the list. After the release the Qt parent is
    // the owner. The object joins objetos_ last, so a search by name made during its own start
    // does not find it.
    TObjetoAgregado *incluido = objeto.release();
    objetos_.push_back(incluido);
    return incluido;
}

TObjetoAgregado *TObjetosAgregados::ObterObjetoAgregado(const QString &nome) const
{
    for (TObjetoAgregado *o : objetos_)
        if (o->Nome().compare(nome, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

int TObjetosAgregados::ContarObjetosDoTipo(const QString &tipo) const
{
    return int(std::count_if(objetos_.begin(), objetos_.end(),
                             [&](const TObjetoAgregado *o) { return o->ObterTipo().compare(tipo, Qt::CaseInsensitive) == 0; }));
}

void TObjetosAgregados::Remover(TObjetoAgregado *objeto)
{
    // The pointer is only compared here, not followed, so null or an object from another list is
    // ignored.
    const auto i = std::find(objetos_.begin(), objetos_.end(), objeto);
    if (i == objetos_.end())
        return;
    // Taken out before the delete, so that the vector holds no dangling pointer while the
    // destructor runs.
    objetos_.erase(i);
    delete objeto;
}

TObjetoAgregado *ObterObjetoNomeado(const TListaDeParametros &parametros)
{
    return qobject_cast<TObjetoAgregado *>(parametros.Objeto(QStringLiteral("NomeDoObjeto")).QObjeto());
}

void TFieldObj::Iniciar(const TArgumentosDoObjeto &argumentos)
{
    TObjetoAgregado::Iniciar(argumentos);
    const QVariant &primeiro = argumentos[0];
    // Without a first argument campo_ stays null and no definition is fetched;
    // MontarListaDeCamposParaEditarNoPainel then finds the field by the object's parameters.
    if (!primeiro.isValid() || primeiro.isNull())
        return;
    db::Field *campo = TObjetoDoParametro::DoVariant(primeiro).Campo();
    if (!campo)
        LevantarErro(QStringLiteral("Campo para exibição não encontrado"));
    campo_ = campo;
    // The cast gives null both for no engine and for an engine of another class; the field is then
    // kept without a definition.
    if (auto *motor = qobject_cast<TLibCamposAgregados *>(Motor())) {
        std::unique_ptr<QStringList> definicao(motor->ObterDefinicaoDoCampo(*campo));
        // What the arguments gave stays: the definition only fills in the rest.
        if (definicao)
            Parametros().AcrescentarAusentes(*definicao);
    }
    // Set after the merge, so the names come from the real field and not from the arguments or the
    // definition.
    Parametros().AssinalarValor(QStringLiteral("DataSet"), campo->dataset().name());
    Parametros().AssinalarValor(QStringLiteral("FieldName"), campo->fieldName());
}

void TFieldClone::Iniciar(const TArgumentosDoObjeto &argumentos)
{
    TObjetoAgregado::Iniciar(argumentos);
    const QString tabela = ObterParametro(QStringLiteral("Tabela"));
    const QString campo = ObterParametro(QStringLiteral("Campo"));
    // Both names are required before the engine is asked, so a missing one raises even when there
    // is no engine.
    if (tabela.isEmpty())
        LevantarErro(QStringLiteral("Você deve informar 'Tabela' em parâmetros para o objeto 'TFieldClone'"));
    if (campo.isEmpty())
        LevantarErro(QStringLiteral("Você deve informar 'Campo' em parâmetros para o objeto 'TFieldClone'"));
    if (TCustomizacao *motor = Motor()) {
        std::unique_ptr<QStringList> definicao(motor->MontarDefinicaoDoCampo(tabela, campo));
        if (definicao)
            Parametros().AcrescentarAusentes(*definicao);
    }
}

void TEditConsulta::Iniciar(const TArgumentosDoObjeto &argumentos)
{
    TObjetoAgregado::Iniciar(argumentos);
    const QVariant &primeiro = argumentos[0];
    if (!primeiro.isValid() || primeiro.isNull())
        return;
    db::Dataset *consulta = TObjetoDoParametro::DoVariant(primeiro).DataSet();
    if (!consulta)
        LevantarErro(QStringLiteral("Query para consulta não encontrada para o objeto 'TFieldConsulta'"));
    // Goes through the override below, where "DataSet" matches neither widget branch. The query
    // travels as an object beside its name, which is what DataSet() reads back later.
    AssinalarParametro(QStringLiteral("DataSet"), consulta->name(), consulta);
}

void TEditConsulta::AssinalarParametro(const QString &nome, const QString &valor, const TObjetoDoParametro &objeto)
{
    TObjetoAgregado::AssinalarParametro(nome, valor, objeto);
    if (nome.compare(QLatin1String("Componente"), Qt::CaseInsensitive) == 0) {
        auto *edicao = qobject_cast<TDBEdicao *>(objeto.QObjeto());
        if (!edicao)
            LevantarErro();
        // Receiving the same box again changes nothing. For a new box the filter leaves the old
        // one first, or keys typed there would still drive this query; a destroyed box has already
        // turned edicao_ null.
        if (edicao != edicao_) {
            if (edicao_)
                edicao_->removeEventFilter(this);
            edicao_ = edicao;
            edicao->installEventFilter(this);
        }
    } else if (nome.compare(QLatin1String("Grid"), Qt::CaseInsensitive) == 0) {
        auto *grade = qobject_cast<ui::DatasetGrid *>(objeto.QObjeto());
        if (!grade)
            LevantarErro();
        // This test keeps a repeated assignment from connecting twice, which would rerun the query
        // twice for each click.
        if (grade != grade_) {
            if (grade_)
                disconnect(grade_, nullptr, this, nullptr);
            grade_ = grade;
            grade->setTitleButtons(true);
            connect(grade, &ui::DatasetGrid::titleClicked, this, [this](db::Field *campo) {
                if (!campo || !grade_)
                    return;
                ExecutarProtegido(
                    grade_->window(), QStringLiteral("TEditConsulta::grdTitleButtonClick"),
                    [&] {
                        // Stored through the base class, then run with false: a title click is a
                        // direct request, so "Acionamento" does not hold it back.
                        TObjetoAgregado::AssinalarParametro(QStringLiteral("OrderBy"), campo->fieldName());
                        Acionar(false);
                    },
                    grade_);
            });
        }
    }
}

db::Dataset &TEditConsulta::DataSet() const
{
    // Read from the parameters on each call, so a query assigned later is used from the next key
    // or click on.
    db::Dataset *consulta = Parametros().Objeto(QStringLiteral("DataSet")).DataSet();
    if (!consulta)
        LevantarErro();
    return *consulta;
}

void TEditConsulta::Acionar(bool automatico)
{
    const bool automaticoPermitido =
        ObterParametro(QStringLiteral("Acionamento")).compare(QStringLiteral("Automático"), Qt::CaseInsensitive) == 0;
    // A change of the control arrives here with true and ends quietly unless the parameter allows
    // it. This comes before the query and the box are looked up, so an object that is not
    // automatic raises nothing for lacking them.
    if (automatico && !automaticoPermitido)
        return;
    db::Dataset &consulta = DataSet();
    auto *edicao = qobject_cast<TDBEdicao *>(Parametros().Objeto(QStringLiteral("Componente")).QObjeto());
    if (!edicao)
        LevantarErro();
    TAmpulheta ampulheta;
    consulta.disableControls();
    // Reconnects the controls on each way out, including an error raised by open or by a
    // parameter.
    struct Religar {
        db::Dataset &d;
        ~Religar() { d.enableControls(); }
    } religar{consulta};
    // Open first: the condition is built over the query's fields.
    consulta.open();
    QList<QPair<QString, QVariant>> valores;
    // The text is built while the fields exist and replaces the query's own after it is closed.
    // The values come next, since the parameters they name belong to the new text, and the last
    // open runs it.
    const QString texto = AdicionarFiltroEOrdem(consulta, edicao->text(), ObterParametro(QStringLiteral("OrderBy")), valores);
    consulta.close();
    consulta.setSql(texto);
    for (const auto &[nome, valor] : valores)
        consulta.paramByName(nome).setValue(valor);
    consulta.open();
}

bool TEditConsulta::eventFilter(QObject *alvo, QEvent *evento)
{
    // Also passes on events from a box that has since been replaced.
    if (alvo != edicao_ || evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(alvo, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter && tecla != Qt::Key_Up && tecla != Qt::Key_Down)
        return false;
    // The key's errors end at the window's boundary, never in the event loop.
    bool consumida = false;
    QWidget *janela = edicao_->window();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // Enter counts as consumed even when the query fails, so it does not go on to the box.
        ExecutarProtegido(janela, QStringLiteral("TEditConsulta::edtKeyPress"), [this] { Acionar(false); }, edicao_);
        return true;
    }
    ExecutarProtegido(
        janela, QStringLiteral("TEditConsulta::edtKeyDown"),
        [&] {
            db::Dataset &consulta = DataSet();
            // With three rows, Up moves from row 3 or 2 and Down from row 1 or 2; Up on row 1 and
            // Down on row 3 are left to the box. A row number of 0 blocks both.
            if (tecla == Qt::Key_Up && consulta.recNo() > 1) {
                consulta.prior();
                consumida = true;
            }
            // On the last row the key stays with the edit box.
            if (tecla == Qt::Key_Down && consulta.recNo() > 0 && consulta.recNo() < consulta.recordCount()) {
                consulta.next();
                consumida = true;
            }
        },
        edicao_);
    return consumida;
}

QString TCampoEditavel::ObterParametro(const QString &nome) const
{
    return parametros ? parametros->Valor(nome) : QString();
}

TCampoEditavel *TListaDeCamposEditaveis::Acrescentar(std::unique_ptr<TCampoEditavel> item)
{
    TCampoEditavel *p = item.get();
    // proprios_ holds the ownership and itens_ the order, so sorting moves plain pointers and the
    // returned address stays valid.
    proprios_.push_back(std::move(item));
    itens_.push_back(p);
    return p;
}

void TListaDeCamposEditaveis::OrdenarPorOrdem()
{
    std::stable_sort(itens_.begin(), itens_.end(), [](const TCampoEditavel *a, const TCampoEditavel *b) { return a->ordem < b->ordem; });
}
