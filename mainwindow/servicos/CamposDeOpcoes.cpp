/*
 * Turns a table of option descriptions into form controls bound to the columns of one data source.
 * MontarCamposDeOpcoes walks the table, builds the control each kind calls for and adds it to the
 * form layout. Most controls bind themselves through their own data source and field; the time
 * editor has no such binding, so it is tied by hand to the source's change notice and to its own
 * signal. Coded lists use TDBListaDeValores, whose field link reads and sets the chosen code.
 * Controls share no state but the data source, so an edit in one can refresh the others.
 */
#include "mainwindow/servicos/CamposDeOpcoes.h"

#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/FieldLink.h"

#include <QDateTime>
#include <QFormLayout>
#include <QPointer>
#include <QTimeEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <memory>
#include <utility>

// The link reads the field's text through CodigoAtual and shows it through the second function.
// Signals are blocked while it shows a value, so listeners do not take a refresh for a choice made
// by the user.
TDBListaDeValores::TDBListaDeValores(QWidget *parent) : QComboBox(parent), link_(new ui::FieldLink(this))
{
    link_->setAccess({[this] { return CodigoAtual(); },
                      [this](const QString &codigo) {
                          const QSignalBlocker bloqueio(this);
                          // Codes match without regard to case or to spaces around the stored
                          // value. An unmatched code leaves -1, which clears the choice; if two
                          // entries share a code, the later one is shown.
                          int indice = -1;
                          for (int i = 0; i < valores_.size(); ++i)
                              if (valores_[i].second.compare(codigo.trimmed(), Qt::CaseInsensitive) == 0)
                                  indice = i;
                          setCurrentIndex(indice);
                      }});
    connect(this, &QComboBox::activated, this, [this](int indice) {
        // The dataset has to accept editing before the choice counts. If it refuses, reset puts
        // the field's own value back in the box, so the screen does not show a code that was not
        // stored.
        if (!link_->edit()) {
            link_->reset();
            return;
        }
        // edit() may have shown the field's value again
        {
            const QSignalBlocker bloqueio(this);
            setCurrentIndex(indice);
        }
        link_->setModified();
        link_->commit();
    });
}

void TDBListaDeValores::Ligar(db::DataSource *fonte, const QString &campo, const QString &valores)
{
    // valores_ and the box's items are filled in step, because an index in one is used in the
    // other. The list is ready before the link gets its source and field, so a value shown from
    // then on can find its entry.
    valores_.clear();
    clear();
    for (const QString &item : valores.split(u';', Qt::SkipEmptyParts)) {
        // Only the first equals sign separates: "Sim=S" shows Sim and stores S, "A=B=C" shows A
        // and stores B=C, and "Outro" shows and stores Outro. Empty pieces, as after a final
        // semicolon, are skipped.
        const qsizetype igual = item.indexOf(u'=');
        const QString texto = igual < 0 ? item : item.left(igual);
        valores_.append({texto, igual < 0 ? item : item.mid(igual + 1)});
        addItem(texto);
    }
    link_->setDataSource(fonte);
    link_->setFieldName(campo);
}

QString TDBListaDeValores::CodigoAtual() const
{
    const int i = currentIndex();
    // No choice gives a null string, so the index -1 never reaches the list.
    return i < 0 || i >= valores_.size() ? QString() : valores_[i].second;
}

QString NomeDoControleDaOpcao(const TCampoDeOpcao &campo)
{
    const QString coluna = QString::fromUtf8(campo.Coluna);
    switch (campo.Tipo) {
    case TTipoDeOpcao::Marca:
    case TTipoDeOpcao::MarcaInvertida:
        return coluna;
    case TTipoDeOpcao::Texto:
    case TTipoDeOpcao::Data:
        return QStringLiteral("edt") + coluna;
    case TTipoDeOpcao::Hora:
        return QStringLiteral("tme") + coluna;
    case TTipoDeOpcao::Lista:
    case TTipoDeOpcao::Pesquisa:
        return QStringLiteral("cbx") + coluna;
    }
    // Reached only by a value outside the enumeration; each named kind returns above.
    return coluna;
}

namespace {
// A lookup's rows live as long as its control.
class TPesquisaDaOpcao : public QObject {
public:
    explicit TPesquisaDaOpcao(QObject *dono) : QObject(dono) {}
    db::Dataset Linhas{QStringLiteral("qryPesquisa")};
};

// A time of day on a date-time column: shown from the field, written on the base date the
// system keeps for times alone.
QWidget *montarHoraDaOpcao(QWidget *dono, db::DataSource *fonte, const QString &coluna)
{
    auto *hora = new QTimeEdit(dono);
    hora->setObjectName(QStringLiteral("tme") + coluna);
    hora->setDisplayFormat(QStringLiteral("HH:mm"));
    // The handler chained below belongs to the data source, not to the editor, so it may be called
    // after the editor is gone; the guarded pointer is null by then.
    QPointer<QTimeEdit> vigia(hora);
    // The field is looked up at each use instead of being kept, so closing or reopening the
    // dataset leaves no stale pointer. A missing source, a closed dataset or an unknown column all
    // give null.
    auto campo = [fonte, coluna]() -> db::Field * {
        db::Dataset *tabela = fonte ? fonte->dataset() : nullptr;
        return tabela && tabela->isActive() ? tabela->findField(coluna) : nullptr;
    };
    auto mostrar = [vigia, campo] {
        if (!vigia)
            return;
        const QSignalBlocker bloqueio(vigia.data());
        db::Field *f = campo();
        vigia->setEnabled(f != nullptr);
        // A null field shows 00:00, and showing it writes nothing, as signals are blocked; the
        // field stays null until the time is changed.
        vigia->setTime(f && !f->isNull() ? f->value().toDateTime().time() : QTime(0, 0));
    };
    if (fonte)
        fonte->onDataChange.chain([mostrar, coluna](db::DataSource &, db::Field *f) {
            // A notice without a field concerns the whole record, so it refreshes too; notices for
            // other columns are ignored.
            if (!f || f->fieldName().compare(coluna, Qt::CaseInsensitive) == 0)
                mostrar();
        });
    QObject::connect(hora, &QTimeEdit::timeChanged, hora, [fonte, campo](QTime t) {
        db::Field *f = campo();
        if (!f)
            return;
        db::Dataset *tabela = fonte->dataset();
        // A dataset already in Edit or Insert keeps its pending changes. Entering edit may show
        // the old time again, but t holds the time chosen: 14:30 is stored as 14:30 on the base
        // date.
        if (tabela->state() != db::DatasetState::Edit && tabela->state() != db::DatasetState::Insert)
            tabela->edit();
        f->setValue(QDateTime(QDate(1899, 12, 30), t));
    });
    mostrar();
    return hora;
}

QWidget *montarPesquisaDaOpcao(QWidget *dono, db::DataSource *fonte, const TCampoDeOpcao &c, const QString &coluna)
{
    auto *pesquisa = new TDBEdicaoPesquisa(dono);
    pesquisa->setObjectName(NomeDoControleDaOpcao(c));
    auto *linhas = new TPesquisaDaOpcao(pesquisa);
    db::Dataset *tabela = fonte ? fonte->dataset() : nullptr;
    db::Connection *conexao = tabela ? tabela->connection() : nullptr;
    // Without the data module there is no general connection, and the lookup is left with a null
    // one.
    if (c.NoBancoGeral)
        conexao = ModuloDados ? &ModuloDados->Geral : nullptr;
    linhas->Linhas.setConnection(conexao);
    linhas->Linhas.setLockType(db::LockType::ReadOnly);
    linhas->Linhas.setSql(QString::fromUtf8(c.Pesquisa));
    try {
        linhas->Linhas.open();
    } catch (const std::exception &e) {
        // One failing lookup must not stop the rest of the page. The control returns with neither
        // lookup table nor field bound, and the property tells enabling rules why it is disabled.
        pesquisa->setEnabled(false);
        pesquisa->setProperty(kOpcaoIndisponivel, true);
        pesquisa->setToolTip(QStringLiteral("Indisponível: %1").arg(MensagemDaExcecao(e)));
        return pesquisa;
    }
    // Without a Chave, the lookup's key column is taken to have the same name as the option's
    // column.
    pesquisa->LookupField = QString::fromUtf8(c.Chave ? c.Chave : c.Coluna);
    // The shown column comes from the result itself: a first column called Nome gives Nome, 40 and
    // Nome, separated by tabs. It can only be read once the statement is open.
    if (linhas->Linhas.fieldCount() > 0)
        pesquisa->Selected = {linhas->Linhas.field(0).fieldName() + QStringLiteral("\t40\t") + linhas->Linhas.field(0).fieldName()};
    pesquisa->CanBeBlank = true;
    pesquisa->DefinirLookupTable(&linhas->Linhas);
    pesquisa->DefinirDataSource(fonte);
    pesquisa->DefinirDataField(coluna);
    return pesquisa;
}
}

QHash<QString, QWidget *> MontarCamposDeOpcoes(QFormLayout *layout, db::DataSource *fonte,
                                               std::span<const TCampoDeOpcao> campos)
{
    QHash<QString, QWidget *> controles;
    // This is null until the layout is installed on a widget, and the controls would then start
    // without a parent.
    QWidget *dono = layout->parentWidget();
    for (const TCampoDeOpcao &c : campos) {
        const QString coluna = QString::fromUtf8(c.Coluna);
        const QString legenda = QString::fromUtf8(c.Legenda);
        QWidget *controle = nullptr;
        switch (c.Tipo) {
        case TTipoDeOpcao::Marca:
        case TTipoDeOpcao::MarcaInvertida: {
            auto *marca = new TDBCaixaMarcacao(legenda, dono);
            marca->setObjectName(coluna);
            marca->Ligar(fonte, coluna, c.Tipo == TTipoDeOpcao::MarcaInvertida);
            layout->addRow(marca);
            controle = marca;
            break;
        }
        case TTipoDeOpcao::Texto: {
            auto *edicao = new TDBEdicao(dono);
            edicao->setObjectName(NomeDoControleDaOpcao(c));
            edicao->DefinirDataSource(fonte);
            edicao->DefinirDataField(coluna);
            controle = edicao;
            break;
        }
        case TTipoDeOpcao::Data: {
            auto *data = new TDBDataHora(dono);
            data->setObjectName(NomeDoControleDaOpcao(c));
            data->DefinirDataSource(fonte);
            data->DefinirDataField(coluna);
            controle = data;
            break;
        }
        case TTipoDeOpcao::Pesquisa:
            controle = montarPesquisaDaOpcao(dono, fonte, c, coluna);
            break;
        case TTipoDeOpcao::Hora:
            controle = montarHoraDaOpcao(dono, fonte, coluna);
            break;
        case TTipoDeOpcao::Lista: {
            auto *lista = new TDBListaDeValores(dono);
            lista->setObjectName(NomeDoControleDaOpcao(c));
            lista->Ligar(fonte, coluna, QString::fromUtf8(c.Valores ? c.Valores : ""));
            controle = lista;
            break;
        }
        }
        // Check boxes carry their own caption and were added above. The others get a label whose
        // buddy is the control, so a mnemonic in the caption moves the focus to it.
        if (c.Tipo != TTipoDeOpcao::Marca && c.Tipo != TTipoDeOpcao::MarcaInvertida) {
            auto *rotulo = new QLabel(legenda, dono);
            rotulo->setObjectName(QStringLiteral("lbl") + coluna);
            rotulo->setBuddy(controle);
            layout->addRow(rotulo, controle);
        }
        // A column listed twice keeps both controls on the form, but only the later one is found
        // here.
        controles.insert(coluna, controle);
    }
    return controles;
}
