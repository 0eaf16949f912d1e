// Finding records and the keyboard of the editing base.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/edicao/EdicaoBase_p.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/grade/ItemDoGrid.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/DatasetGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>

using namespace edicaobase;

namespace {

TLocalizaTabela &localizador()
{
    static TLocalizaTabela l;
    return l;
}

// Criteria and positioning take at most this many fields.
constexpr int kMaximoDeCampos = 99;

QAbstractItemView *GradeDo(QWidget *w)
{
    if (!w)
        return nullptr;
    if (auto *g = qobject_cast<QAbstractItemView *>(w))
        return g;
    return qobject_cast<QAbstractItemView *>(w->parentWidget());
}

QTabWidget *PaginasDe(QWidget *w, QWidget **pagina)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(p) >= 0) {
                *pagina = p;
                return tabs;
            }
    return nullptr;
}

int CodigoDaTecla(const QKeyEvent &e)
{
    const bool ctrl = e.modifiers() & Qt::ControlModifier;
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter)
        return ctrl ? 10 : 13;
    if (e.key() == Qt::Key_Escape)
        return 27;
    if (ctrl && e.key() == Qt::Key_E)
        return 5;
    const QString t = e.text();
    return t.isEmpty() ? -1 : int(t.at(0).unicode());
}

}

TLocalizaTabela DefinirLocalizaTabela(TLocalizaTabela localizar)
{
    TLocalizaTabela antes = std::move(localizador());
    localizador() = std::move(localizar);
    return antes;
}

void TEdicaoBase::LocalizarRegistro()
{
    TAmpulheta ampulheta;
    QString nome = ExtrairTabelaDoSQL(TabelaEdicao.sqlText());
    if (const TInfoTabelaDicionario *info = ObterInfoTabela(nome))
        nome = info->Nome;
    if (!DataSetLocalizacao) {
        DataSetLocalizacao = std::make_unique<db::Dataset>(QStringLiteral("DataSetLocalizacao"));
        DataSetLocalizacao->setLockType(db::LockType::ReadOnly);
        if (ModuloDados) {
            DataSetLocalizacao->setConnection(&ModuloDados->Empresa);
            ModuloDados->LigarDataSet(*DataSetLocalizacao);
        }
        QString sql = QStringLiteral("SELECT * FROM ") + nome + QStringLiteral("(NOLOCK) ORDER BY 1");
        auto substituir = [](QString texto, const QString &marca) {
            const int pos = texto.toUpper().indexOf(marca);
            if (pos >= 0)
                texto.replace(pos, marca.size(), QStringLiteral(" IS NOT NULL "));
            return texto;
        };
        if (TabelaEdicao.findParam(QStringLiteral("CHAVE"))) {
            const QString mestre = TabelaEdicao.sqlText();
            sql = mestre.toUpper().contains(QLatin1String("=:CHAVE"))
                      ? substituir(mestre, QStringLiteral("=:CHAVE")) + QStringLiteral(" ORDER BY 1")
                      : mestre;
        } else if (TabelaEdicao.findParam(QStringLiteral("CHAVE1"))) {
            sql = TabelaEdicao.sqlText();
            for (int n = 1; TabelaEdicao.findParam(QStringLiteral("CHAVE%1").arg(n)); ++n)
                sql = substituir(sql, QStringLiteral("=:CHAVE%1").arg(n));
            sql += QStringLiteral(" ORDER BY 1");
        }
        DataSetLocalizacao->setSql(sql);
    }
    if (LocalizacaoDesatualizada) {
        DataSetLocalizacao->close();
        LocalizacaoDesatualizada = false;
    }
    const QString caminho = CaminhoDaLocalizacao(nome);
    const bool escolheu = localizador() ? localizador()(*this, *DataSetLocalizacao, caminho)
                                        : ::LocalizarRegistro(this, *DataSetLocalizacao, caminho);
    if (!escolheu)
        throw EAbort();

    TAmpulheta outra;
    QApplication::processEvents();
    // the loss-of-changes question needs the window interactive, so it comes before the moves
    if (!ExecutarProtegido(this, QStringLiteral("TEdicaoBase::LocalizarRegistro"), [this] { DataSetsCancel(); }))
        return;
    CarregarRegistroEscolhido(*DataSetLocalizacao);
}

void TEdicaoBase::CarregarRegistroEscolhido(db::Dataset &escolhido)
{
    auto valorDe = [&](const QString &campo) {
        const db::Field *f = escolhido.findField(campo);
        return f ? f->asString() : QString();
    };
    if (ControleChave) {
        DefinirTextoDaChave(valorDe(CampoDeBuscaDaChave(ControleChave)));
        BuscarRegistroDaChave();
        ExecutarAoMostrarRegistro();
        return;
    }
    auto comControlesDesabilitados = [&](const std::function<void()> &f) {
        TabelaEdicao.disableControls();
        ExecutarProtegido(this, QStringLiteral("TEdicaoBase::LocalizarRegistro"), f);
        TabelaEdicao.enableControls();
    };
    if (TabelaEdicao.findParam(QStringLiteral("CHAVE"))) {
        comControlesDesabilitados([&] {
            if (db::Field *ligado = ObterCampoDoParametro(TabelaEdicao, QStringLiteral("CHAVE"))) {
                TabelaEdicao.close();
                TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setValue(valorDe(ligado->fieldName()));
                TabelaEdicao.open();
            }
        });
    } else if (!TabelaEdicao.findParam(QStringLiteral("CHAVE1"))) {
        if (TabelaEdicao.fieldCount() > kMaximoDeCampos)
            LevantarErro();
        QStringList nomes;
        QVariantList valores;
        for (int i = 0; i < TabelaEdicao.fieldCount(); ++i) {
            const db::Field &f = TabelaEdicao.field(i);
            const db::Field *outro = escolhido.findField(f.fieldName());
            if (f.dataType() == db::FieldType::Memo || !outro || outro->isNull())
                continue;
            nomes.append(f.fieldName());
            valores.append(outro->value());
        }
        if (!nomes.isEmpty())
            TabelaEdicao.locate(nomes.join(u';'), valores.size() == 1 ? valores.first() : QVariant(valores));
    } else {
        comControlesDesabilitados([&] {
            std::vector<db::Field *> ligados;
            for (int n = 1; TabelaEdicao.findParam(QStringLiteral("CHAVE%1").arg(n)); ++n)
                if (db::Field *f = ObterCampoDoParametro(TabelaEdicao, QStringLiteral("CHAVE%1").arg(n)))
                    ligados.push_back(f);
            QStringList nomes;
            for (db::Field *f : ligados)
                nomes.append(f->fieldName());
            TabelaEdicao.close();
            for (int k = 0; k < int(nomes.size()); ++k)
                if (db::Param *p = TabelaEdicao.findParam(QStringLiteral("CHAVE%1").arg(k + 1)))
                    p->setValue(valorDe(nomes[k]));
            TabelaEdicao.open();
        });
    }
    // the key control reports its own loads
    AtualizarValoresBaseDaEntidade();
}

bool TEdicaoBase::BuscarRegistro()
{
    if (TabelaEdicao.findParam(QStringLiteral("CHAVE")) || TabelaEdicao.findParam(QStringLiteral("CHAVE1"))) {
        MensagemInformacao(QStringLiteral("A busca não pode ser feita para este tipo de tela de edição"));
        return false;
    }
    if (TabelaEdicao.state() != db::DatasetState::Insert) {
        MensagemInformacao(QStringLiteral("A busca não pode ser feita durante uma edição. Para realizá-la você deve "
                                          "clicar em <Novo>, preencher os campos desejados e teclar <Ctrl+Enter>"));
        return false;
    }
    QWidget *foco = QApplication::focusWidget();
    if (EhControleChave(foco) || qobject_cast<ui::DatasetGrid *>(foco)) {
        MensagemInformacao(QStringLiteral("Não é permitido realizar uma busca a partir deste campo"));
        return false;
    }
    if (foco) {
        const TInfoDoControle info = ObterInfoDoControle(foco);
        const QString texto = ObterTextoDoControle(foco).trimmed();
        if (info.destino == &TabelaEdicao && !texto.isEmpty())
            if (db::Field *f = TabelaEdicao.findField(info.campoDestino))
                f->setText(texto);
    }
    struct Criterio {
        QString nome;
        QVariant valor;
        QString texto;
    };
    std::vector<Criterio> criterios;
    for (int i = 0; i < TabelaEdicao.fieldCount(); ++i) {
        const db::Field &f = TabelaEdicao.field(i);
        if (f.isNull() || f.text().trimmed().isEmpty())
            continue;
        if (ValoresPadrao) {
            const auto it = ValoresPadrao->constFind(f.fieldName().toUpper());
            if (it != ValoresPadrao->constEnd() && *it == f.asString())
                continue;
        }
        QVariant valor;
        if (f.isNumericType())
            valor = f.asFloat();
        else if (f.dataType() == db::FieldType::Date || f.dataType() == db::FieldType::DateTime)
            valor = f.asDateTime();
        else
            valor = f.asString();
        criterios.push_back({f.fieldName(), valor, f.text()});
    }
    if (criterios.empty()) {
        MensagemInformacao(QStringLiteral("Você deve preencher pelo menos um campo para que a busca seja efetuada"));
        return false;
    }
    if (int(criterios.size()) > kMaximoDeCampos)
        LevantarErro();
    QStringList nomes;
    QVariantList valores;
    for (const Criterio &c : criterios) {
        nomes.append(c.nome);
        valores.append(c.valor);
    }

    const bool interativo = Interativo;
    Interativo = false;
    bool achou = false;
    {
        TAmpulheta ampulheta;
        DesabilitarControles();
        ExecutarProtegido(this, QStringLiteral("TEdicaoBase::BuscarRegistro"), [&] {
            DataSetsCancel();
            DefinirTextoDaChave(QStringLiteral("0"));
            achou = TabelaEdicao.locate(nomes.join(u';'), valores.size() == 1 ? valores.first() : QVariant(valores));
        });
        HabilitarControles();
    }
    if (achou) {
        if (ControleChave) {
            if (const db::Field *f = TabelaEdicao.findField(CampoDeBuscaDaChave(ControleChave)))
                DefinirTextoDaChave(f->asString());
            BuscarRegistroDaChave();
        } else {
            AtualizarValoresBaseDaEntidade();
        }
    } else {
        TabelaEdicao.append();
        for (const Criterio &c : criterios)
            try {
                TabelaEdicao.fieldByName(c.nome).setText(c.texto);
            } catch (const std::exception &) {
            }
        MensagemAdvertencia(QStringLiteral("Registro não encontrado"));
    }
    Interativo = interativo;
    AtualizarControles();
    if (achou) {
        ExecutarAoMostrarRegistro();
    }
    return achou;
}

void TEdicaoBase::MoverFoco(bool avancar)
{
    QWidget *foco = QApplication::focusWidget();
    QWidget *pagina = nullptr;
    QTabWidget *paginas = qobject_cast<QTabWidget *>(foco) ? nullptr : PaginasDe(foco, &pagina);
    if (paginas && avancar) {
        QWidget *proximo = foco->nextInFocusChain();
        QAbstractItemView *grade = GradeDo(foco);
        while (proximo && proximo != foco &&
               (!(proximo->focusPolicy() & Qt::TabFocus) || !proximo->isVisible() || !proximo->isEnabled() ||
                (grade && grade->isAncestorOf(proximo))))
            proximo = proximo->nextInFocusChain();
        if (proximo && !paginas->isAncestorOf(proximo) && paginas->currentIndex() < paginas->count() - 1) {
            paginas->setCurrentIndex(paginas->currentIndex() + 1);
            ReiniciarRolagemDosControles(paginas->currentWidget());
            return;
        }
    }
    focusNextPrevChild(avancar);
}

void TEdicaoBase::CancelarPorEsc()
{
    const bool interativo = Interativo;
    try {
        const bool inserindo = TabelaEdicao.state() == db::DatasetState::Insert;
        // asked while still interactive: with the window's reactions off the question would
        // never come and a double Esc would throw away what was typed
        DataSetsCancel();
        Interativo = false;
        if (inserindo)
            TabelaEdicao.append();
        for (db::Dataset *d : Detalhes) {
            if (!DetalheGravado(*d))
                continue;
            d->close();
            d->open();
        }
    } catch (...) {
        // the operator kept the changes, or the cancel failed: the record stays as it is
    }
    Interativo = interativo;
    AtualizarControles();
    ContadorEsc = 0;
}

void TEdicaoBase::FormKeyPress(int &tecla)
{
    QWidget *foco = QApplication::focusWidget();
    QAbstractItemView *grade = GradeDo(foco);
    if (tecla == 13) {
        bool comoTab = !grade;
        if (auto *g = qobject_cast<ui::DatasetGrid *>(grade)) {
            const db::Field *primeiro = g->fieldAtColumn(0);
            if (g->currentIndex().column() == 1 && primeiro && primeiro->isNull())
                comoTab = true;
        }
        if (comoTab) {
            tecla = 0;
            if (grade && grade->model())
                grade->setCurrentIndex(grade->model()->index(grade->currentIndex().row(), 0));
            MoverFoco(true);
        }
    } else if (tecla == 10) {
        if (PermitirBusca) {
            tecla = 0;
            if (BuscarRegistro())
                MoverFoco(true);
        }
    } else if (tecla == 27) {
        if (TratarEsc) {
            ContadorEsc = grade ? 0 : ContadorEsc + 1;
            if (ContadorEsc >= 2) {
                tecla = 0;
                CancelarPorEsc();
            }
        }
        return;
    } else if (tecla == 5) {
        if (auto *g = qobject_cast<ui::DatasetGrid *>(grade); g && g->dataSource()) {
            tecla = 0;
            AbrirItemDoGrid(*g);
        }
    }
    ContadorEsc = 0;
}

bool TEdicaoBase::eventFilter(QObject *objeto, QEvent *evento)
{
    // the key goes to the window once, at the control that has the focus
    if (evento->type() == QEvent::KeyPress && objeto == QApplication::focusWidget() && isAncestorOf(static_cast<QWidget *>(objeto))) {
        auto *e = static_cast<QKeyEvent *>(evento);
        int tecla = CodigoDaTecla(*e);
        if (tecla >= 0) {
            // A key whose handling raised goes no further.
            if (!ExecutarProtegido(this, QStringLiteral("TEdicaoBase::FormKeyPress"), [&] { FormKeyPress(tecla); }))
                tecla = 0;
            if (tecla == 0)
                return true;
        }
    }
    return TJanela::eventFilter(objeto, evento);
}

void TEdicaoBase::keyPressEvent(QKeyEvent *evento)
{
    if (QApplication::focusWidget() == this || !QApplication::focusWidget()) {
        int tecla = CodigoDaTecla(*evento);
        if (tecla >= 0) {
            // A key whose handling raised goes no further.
            if (!ExecutarProtegido(this, QStringLiteral("TEdicaoBase::FormKeyPress"), [&] { FormKeyPress(tecla); }))
                tecla = 0;
            if (tecla == 0)
                return;
        }
    }
    TJanela::keyPressEvent(evento);
}
