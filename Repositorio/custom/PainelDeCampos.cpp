// The labels and controls that show user-defined fields on panels and the columns that show
// them in grids, with the handlers those controls share.
#include "Repositorio/custom/LibCamposAgregados.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/imagens/DBImage.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/controles/EdicaoCampoMemo.h"
#include "Repositorio/forms/controles/EdicaoNumerica.h"
#include "Repositorio/forms/imagens/ImagemEditar.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Components.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/Tag.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

// Divides the container's width to find how many columns fit: 650 pixels hold three.
const int LarguraMinimaDaColuna = 200;
const int Espaco = 8;
// A row has to hold the label, the gap and the control: a label 15 high, the gap of 2 and a memo
// of 21 take 38.
const int AlturaDaLinha = 40;
const int EspacoDoRotulo = 2;
// A check box has no label above it, so it drops by this much to stand near the level of the edit
// boxes beside it.
const int QuedaDaCaixaDeMarcacao = 15;
// Images and memos get a fixed height because their preferred one could run over the next row.
const int AlturaDeImagemEMemo = 21;

QString Parametro(const TLibCamposAgregados::TItemParaExibir &item, const QString &nome)
{
    // one name=value per line, the value whole after the first "="
    for (const QString &linha : item.parametros) {
        // "Titulo=A=B" gives "A=B", and a line that starts with "=" has no name and is skipped.
        // The first match wins. A missing name and an empty value look the same to the caller.
        const qsizetype igual = linha.indexOf(u'=');
        if (igual > 0 && linha.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1);
    }
    return {};
}

bool Sim(const QString &valor)
{
    // A missing parameter counts as no.
    return valor.trimmed().compare(u"Sim", Qt::CaseInsensitive) == 0;
}

// A value as the field can hold it: cut to the size of a text field.
QString Cortado(const QString &valor, int tamanho)
{
    // A size of 0 or less means no limit, and the value stays whole.
    return tamanho > 0 ? valor.left(tamanho) : valor;
}

QStringList ListaDeValores(const TLibCamposAgregados::TItemParaExibir &item)
{
    const QString valores = TLibCamposAgregados::DescartarListaDeUmValor(item.valoresAssumidos);
    // Blank text gives an empty list, because callers use isEmpty to pass on to another kind of
    // control.
    return valores.trimmed().isEmpty() ? QStringList() : LerCommaText(valores);
}

// The visible width of a container's client area.
int LarguraUtil(QWidget *conteiner)
{
    return conteiner->contentsRect().width();
}

bool EhMemo(const db::Field &f)
{
    return f.dataType() == db::FieldType::Memo || f.dataType() == db::FieldType::WideMemo;
}

bool EhBlob(const db::Field &f)
{
    return f.dataType() == db::FieldType::Blob || f.dataType() == db::FieldType::Bytes;
}

bool EhDataHora(const db::Field &f)
{
    const db::FieldType t = f.dataType();
    return t == db::FieldType::Date || t == db::FieldType::Time || t == db::FieldType::DateTime || t == db::FieldType::TimeStamp;
}

// The combo list of a value list: each value shown in full, stored as the field can hold it.
QStringList ItensDosValores(const QStringList &valores, int tamanho)
{
    QStringList itens;
    // With a size of 3, "Aberto" is shown whole and stored as "Abe".
    for (const QString &v : valores)
        itens << v + u'\t' + Cortado(v, tamanho);
    return itens;
}

void DefinirCorDaJanela(QWidget *controle)
{
    // Works on a copy of the control's palette, so its other colours stay.
    QPalette p = controle->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    controle->setPalette(p);
}

void SomenteLeituraDaPesquisa(TDBEdicaoPesquisa *combo)
{
    // The field link and the inner text box are closed separately; a combo that is not editable
    // has no inner text box.
    combo->Link()->setReadOnly(true);
    if (combo->lineEdit())
        combo->lineEdit()->setReadOnly(true);
}

// The lookup combo of one lookup dataset: every field of it as a column of the drop-down, its
// last field the value stored.
void MontarPesquisa(TDBEdicaoPesquisa *combo, db::Dataset *consulta)
{
    // Each column is field name, size and label split by tabs. The dataset must already have its
    // fields, otherwise there are no columns and LookupField is empty.
    QStringList colunas;
    for (int i = 0; i < consulta->fieldCount(); ++i) {
        const db::Field &f = consulta->field(i);
        colunas << f.fieldName() + u'\t' + QString::number(f.size()) + u'\t' + f.displayLabel();
    }
    combo->Selected = colunas;
    combo->LookupField = consulta->fieldCount() > 0 ? consulta->field(consulta->fieldCount() - 1).fieldName() : QString();
    combo->DefinirLookupTable(consulta);
}

int LarguraDoTitulo(const db::Field &campo)
{
    // Counted in characters, the unit in which the grid's column widths are compared below.
    return int(campo.displayLabel().size());
}

}

QWidget *TLibCamposAgregados::JanelaDosControles(QWidget *conteiner) const
{
    if (janela_)
        return janela_;
    return conteiner ? conteiner->window() : nullptr;
}

// A bound control is named after its field and the table in the dataset's SQL, without a check for
// repeats. An unbound one takes its object's name and gets a free number when needed. Labels put
// "lbDa" before the same base, so a label and its control do not share a name.
QString TLibCamposAgregados::ObterNomeDoControle(QWidget *controle, db::Field *campo, const QString &sufixo,
                                                 const TItemParaExibir *item) const
{
    const bool rotulo = controle && ui::vclClassName(controle) == u"TLabel";
    auto comRotulo = [rotulo](const QString &nome) { return rotulo ? QStringLiteral("lbDa") + CriarIdentificadorValido(nullptr, nome) : nome; };
    if (campo)
        return comRotulo(QStringLiteral("edDe") +
                         CriarIdentificadorValido(nullptr, campo->fieldName() + QStringLiteral("Em ") +
                                                               ExtrairTabelaDoSQL(campo->dataset().sqlText()))) +
               sufixo;
    if (!item)
        return {};
    // Without a field or an object name there is nothing to build on, and the control stays
    // unnamed.
    const QString objeto = Parametro(*item, QStringLiteral("NomeDoObjeto"));
    if (objeto.trimmed().isEmpty())
        return {};
    const QString base = comRotulo(QStringLiteral("edDe") + CriarIdentificadorValido(nullptr, objeto)) + sufixo;
    // free among the owner's components, keeping the name's own spelling
    QObject *dono = controle ? ui::owner(controle) : nullptr;
    if (!dono)
        return base;
    // If others hold the base name, the search goes on with base1, then base2, until one is free.
    // Finding the control itself counts as free, so naming it again keeps its name.
    QString nome = base;
    for (int contador = 1;; ++contador) {
        QObject *outro = ui::findComponent(dono, nome);
        if (!outro || outro == controle)
            return nome;
        nome = base + QString::number(contador);
    }
}

void TLibCamposAgregados::LigarMudanca(QWidget *controle)
{
    // The controls belong to the window and may outlive the engine; the guarded pointer turns a
    // late change into nothing.
    QPointer<TLibCamposAgregados> motor(this);
    auto mudou = [motor](QObject *sender) {
        if (motor)
            motor->DoControleChange(sender);
    };
    // The first class that matches decides which notification is wired, and a control that matches
    // none gets none. QLineEdit comes last as the general case; its textEdited signal reports
    // typing but not text set by code.
    if (auto *c = qobject_cast<TDBEdicao *>(controle))
        c->OnChange.set(mudou);
    else if (auto *c = qobject_cast<TDBEdicaoPesquisa *>(controle))
        c->OnChange.set(mudou);
    else if (auto *c = qobject_cast<TEdicao *>(controle))
        c->OnChange.set(mudou);
    else if (auto *c = qobject_cast<TDBCheckBox *>(controle))
        c->OnClick.set(mudou);
    else if (auto *c = qobject_cast<TwwDBComboBox *>(controle))
        c->OnChange.set(mudou);
    else if (auto *c = qobject_cast<TDBMemo *>(controle))
        c->OnChange.set(mudou);
    else if (auto *c = qobject_cast<TEdicaoNumerica *>(controle))
        c->OnChange.set(mudou);
    else if (auto *c = qobject_cast<QLineEdit *>(controle))
        QObject::connect(c, &QLineEdit::textEdited, this, [mudou, c] { mudou(c); });
}

// Callers run this right after creating a control. Owner and parent come before the name, because
// an unbound control's name is made free among the components of its owner. The grid also refers
// to its hidden editors by the name given here, so it must be set before a column is tied to the
// control.
void TLibCamposAgregados::PrepararControle(QWidget *controle, QWidget *pai, db::Field *campo, const QString &sufixo,
                                           const TItemParaExibir &item, bool soExibir)
{
    if (QWidget *janela = JanelaDosControles(pai))
        ui::setOwner(controle, janela);
    if (pai)
        ui::setParentControl(controle, pai);
    controle->setObjectName(ObterNomeDoControle(controle, campo, sufixo, &item));
    if (!item.descricao.isEmpty())
        controle->setToolTip(item.descricao);
    if (soExibir) {
        controle->setFocusPolicy(Qt::ClickFocus);   // left out of the Tab order
        // Each class has its own read-only switch, so the specific ones are tried before plain
        // QLineEdit. A control of another class just leaves the Tab order.
        if (auto *c = qobject_cast<TDBEdicao *>(controle))
            c->DefinirSomenteLeitura(true);
        else if (auto *c = qobject_cast<TDBEdicaoPesquisa *>(controle))
            SomenteLeituraDaPesquisa(c);
        else if (auto *c = qobject_cast<TDBCheckBox *>(controle))
            c->DefinirSomenteLeitura(true);
        else if (auto *c = qobject_cast<TwwDBComboBox *>(controle))
            c->DefinirSomenteLeitura(true);
        else if (auto *c = qobject_cast<TDBMemo *>(controle))
            c->DefinirSomenteLeitura(true);
        else if (auto *c = qobject_cast<TDBDataHora *>(controle))
            c->Link()->setReadOnly(true);
        else if (auto *c = qobject_cast<QLineEdit *>(controle))
            c->setReadOnly(true);
    }
    LigarMudanca(controle);
}

// Places one field, its label and its one to three controls at place posicao, counted from 1,
// among quantidade fields. The container's tag holds the top of the current row and grows when the
// last column is filled, so the fields must be placed in order of position. The kind of control is
// chosen in a fixed order: check box, value list, lookup, type letter and then a plain edit box.
void TLibCamposAgregados::ExibirCampoNoPainel(const TItemParaExibir &item, db::DataSource *fonte, QWidget *conteiner,
                                              int posicao, int quantidade, bool margens)
{
    if (!conteiner)
        return;
    // True only when the fields go straight on that window and not on a panel inside it; it
    // changes the columns, the indent and the top margin.
    const bool autoEdicao = conteiner == janela_ && ui::isVclClass(janela_, QStringLiteral("TAutoEdicao"));
    db::Field *campo = item.campo;
    const int tamanho = campo ? campo->size() : item.tamanho;
    const QString titulo = Parametro(item, QStringLiteral("Titulo"));
    const bool soExibir = Sim(Parametro(item, QStringLiteral("SoExibir")));
    // Changes the field itself, so the label below and whatever else shows this field's label get
    // the new title.
    if (campo && !titulo.isEmpty())
        campo->setDisplayLabel(titulo);

    db::Dataset *consulta = item.consulta;
    db::Dataset *consultaAux = item.consultaAuxiliar;
    // Raised before any widget is made, so a failure here leaves nothing half built on the panel.
    if (Parametro(item, QStringLiteral("TipoDoObjeto")) == u"TEdicaoComConsulta" && !consulta)
        LevantarErro(QStringLiteral("Parâmetro 'DataSet' não encontrado no objeto '%1'").arg(Parametro(item, QStringLiteral("NomeDoObjeto"))));

    QStringList valores = ListaDeValores(item);
    bool caixa = Sim(Parametro(item, QStringLiteral("CheckBox")));
    if (caixa) {
        const QString marcada = Parametro(item, QStringLiteral("ValorParaCheckBoxMarcada"));
        const QString desmarcada = Parametro(item, QStringLiteral("ValorParaCheckBoxDesmarcada"));
        // The explicit pair replaces the value list only when both halves are given; otherwise the
        // first two entries of the list serve as checked and unchecked.
        if (!marcada.isEmpty() && !desmarcada.isEmpty())
            valores = {marcada, desmarcada};
    }
    // With no values to store the request for a check box is dropped, so the field gets a label
    // and a control chosen by lookup or type.
    if (valores.isEmpty())
        caixa = false;

    // Geometry: columns of at least 200 pixels, rows of 40 kept in the container's tag.
    const int m = margens ? 4 : 0;
    int largura = LarguraUtil(conteiner);
    int recuo = 0;
    if (autoEdicao)
        if (auto *edId = qobject_cast<QWidget *>(ui::findComponent(janela_, QStringLiteral("edId")))) {
            // In this window the fields start to the right of edId. If it ends at 120, a width of
            // 600 leaves 600 - (120 + 8) = 472 for the columns.
            const QRect r = ui::bounds(edId);
            recuo = r.x() + r.width();
            largura -= recuo + Espaco;
        }
    const int n = std::max(quantidade, 1);
    // With a width of 650, 5 fields and margins: 650 / 200 gives 3 columns of 216, and controls of
    // 216 - 12 = 204. Without margins the two gaps of 8 come off first, so the controls get (650 -
    // 16) / 3 = 211.
    int colunas = largura / LarguraMinimaDaColuna;
    if (autoEdicao)
        colunas = n;
    else if (colunas > n)
        colunas = n;
    // A container narrower than 200 pixels would give 0 columns and a division by zero just below.
    colunas = std::max(colunas, 1);
    const int larguraDaColuna = largura / colunas;
    const int w = margens ? larguraDaColuna - 3 * m : (largura - (colunas - 1) * Espaco) / colunas;
    // Column counted from 0: with 3 columns, position 4 gives 3 % 3 = 0 and starts a row, and
    // position 5 gives 1, at x 4 + 216 = 220 in the example with margins.
    const int k = (std::max(posicao, 1) - 1) % colunas;
    const bool ultimoDaLinha = k == colunas - 1;
    int esquerda = margens ? m + k * larguraDaColuna : k * (Espaco + w);
    if (autoEdicao)
        esquerda += recuo + 4;
    // Read before the tag moves on, so the last field of a row is still placed on that row.
    int topo = ui::tag(conteiner) + (autoEdicao ? 0 : m);

    QWidget *janela = JanelaDosControles(conteiner);
    // Gathers the input controls from left to right, without the label, for the anchoring and the
    // connection at the end.
    QList<QWidget *> feitos;
    if (!caixa) {
        // A check box shows the title as its own text, so only the other kinds get a label.
        auto *rotulo = new QLabel;
        if (janela)
            ui::setOwner(rotulo, janela);
        ui::setParentControl(rotulo, conteiner);
        rotulo->setObjectName(ObterNomeDoControle(rotulo, campo, QString(), &item));
        rotulo->setText(campo ? campo->displayLabel() : titulo);
        const QSize t = rotulo->sizeHint();
        ui::setBounds(rotulo, QRect(esquerda, topo, t.width(), t.height()));
        rotulo->show();
        // The placing function below captures topo by reference, so from here on controls go under
        // the label.
        topo += t.height() + EspacoDoRotulo;
    } else {
        topo += QuedaDaCaixaDeMarcacao;
    }
    // With 3 columns and 5 fields, fields 1 to 3 are placed at tag 0, the third moves it to 40,
    // and fields 4 and 5 use 40. An unfinished row does not move the tag.
    if (ultimoDaLinha)
        ui::setTag(conteiner, ui::tag(conteiner) + AlturaDaLinha);

    // A height of 0 means the control's own preferred height.
    auto colocar = [&](QWidget *c, int x, int larg, int altura = 0) {
        ui::setBounds(c, QRect(x, topo, larg, altura > 0 ? altura : c->sizeHint().height()));
        c->show();
        feitos << c;
    };
    auto ligar = [&](auto *c) {
        // Without a field the control gets no data source and works as a free input.
        if (campo) {
            c->DefinirDataSource(fonte);
            c->DefinirDataField(campo->fieldName());
        }
    };
    // Where the engine's aggregated object takes the control as its own.
    auto entregarAoObjeto = [&](QWidget *c) {
        // The assignment is what lets the object start listening: a TEditConsulta installs its key
        // filter at this point and raises if the control is not a TDBEdicao. The tag object lets
        // DoControleChange find the object when the control changes.
        if (auto *objeto = qobject_cast<TObjetoAgregado *>(item.objeto)) {
            objeto->AssinalarParametro(QStringLiteral("Componente"), c->objectName(), c);
            ui::setTagObject(c, objeto);
        }
    };

    QString tipo = Parametro(item, QStringLiteral("Tipo")).trimmed().toUpper();
    // a field placed without a type letter is shown by its own kind
    if (tipo.isEmpty() && campo)
        tipo = EhBlob(*campo) ? QStringLiteral("B") : EhDataHora(*campo) ? QStringLiteral("D") : EhMemo(*campo) ? QStringLiteral("T") : QString();

    if (caixa && valores.size() >= 2) {
        auto *c = new TDBCheckBox;
        PrepararControle(c, conteiner, campo, QString(), item, soExibir);
        c->setText(titulo);
        // Cut to the field's size, so that the values compared are the ones the field can hold.
        c->ValueChecked = Cortado(valores[0], tamanho);
        c->ValueUnchecked = Cortado(valores[1], tamanho);
        ligar(c);
        colocar(c, esquerda, w);
    } else if (!valores.isEmpty()) {
        auto *c = new TwwDBComboBox;
        PrepararControle(c, conteiner, campo, QString(), item, soExibir);
        c->DefinirItens(ItensDosValores(valores, tamanho));
        ligar(c);
        colocar(c, esquerda, w);
    } else if (consulta || consultaAux) {
        // A lookup may take up to three controls: an edit box for the stored value, the auxiliary
        // combo and the main combo.
        TDBEdicaoPesquisa *principal = nullptr, *auxiliar = nullptr;
        QPointer<TLibCamposAgregados> motor(this);
        auto criarCombo = [&](db::Dataset *dados, const QString &sufixo) {
            auto *c = new TDBEdicaoPesquisa;
            PrepararControle(c, conteiner, campo, sufixo, item, soExibir);
            MontarPesquisa(c, dados);
            ligar(c);
            // a bound combo shows its field; another starts empty
            if (!campo)
                c->setEditText(QString());
            // A query with parameters is run again before its list drops down, since their values
            // may have changed since the last time.
            if (dados->params().count() > 0)
                ui::events(c).onBeforeDropDown.set([motor](QWidget *combo) {
                    if (motor)
                        motor->ReabrirTabelaDePesquisa(combo);
                });
            return c;
        };
        if (consulta)
            principal = criarCombo(consulta, QStringLiteral("ParaPesquisa"));
        if (consultaAux) {
            auxiliar = criarCombo(consultaAux, QStringLiteral("ParaPesquisaAux"));
            // The auxiliary combo is linked to the main one, or to null when there is no main
            // lookup.
            auxiliar->DefinirLinkCombo(principal);
        }
        QWidget *edicao = nullptr;
        // With a single field the combo already shows the value it stores, so the separate edit
        // box comes only when one of the lookups has two fields or more.
        if ((consulta && consulta->fieldCount() >= 2) || (consultaAux && consultaAux->fieldCount() >= 2)) {
            TDBEdicaoPesquisa *ligado = principal ? principal : auxiliar;
            if (campo) {
                auto *e = new TDBEdicao;
                PrepararControle(e, conteiner, campo, QString(), item, soExibir);
                ligar(e);
                e->DefinirLinkCombo(ligado);
                edicao = e;
            } else {
                auto *e = new TEdicao;
                PrepararControle(e, conteiner, campo, QString(), item, soExibir);
                e->clear();
                e->DefinirLinkCombo(ligado);
                // Here the box and the combos must know each other. The auxiliary combo gets its
                // link at once; the main one carries the box as its tag object, and
                // DoControleChange turns that into a link on the first change.
                if (auxiliar)
                    auxiliar->DefinirLinkEdit(e);
                if (principal)
                    ui::setTagObject(principal, e);
                edicao = e;
            }
        }
        QList<QWidget *> ordem;
        // This is the order on screen: edit box, auxiliary combo, main combo. Those not created
        // are skipped.
        for (QWidget *c : {edicao, static_cast<QWidget *>(auxiliar), static_cast<QWidget *>(principal)})
            if (c)
                ordem << c;
        // The last control takes what the integer divisions leave, so the widths add up to w: for
        // 204, two controls get 40 and 164, three get 40, 51 and 113.
        QList<int> larguras;
        if (ordem.size() == 1)
            larguras = {w};
        else if (ordem.size() == 2)
            larguras = {w / 5, w - w / 5};
        else
            larguras = {w / 5, w / 4, w - w / 5 - w / 4};
        // A single control here is a combo, since the edit box is not made without one.
        if (ordem.size() == 1)
            for (TDBEdicaoPesquisa *c : {principal, auxiliar})
                if (c)
                    DefinirCorDaJanela(c);
        int x = esquerda;
        for (int i = 0; i < ordem.size(); ++i) {
            colocar(ordem[i], x, larguras[i]);
            x += larguras[i];
        }
    } else if (tipo == u"B") {
        auto *c = new TDBImage;
        PrepararControle(c, conteiner, campo, QString(), item, soExibir);
        c->DefinirStretch(true);
        // Must follow PrepararControle, which sets the plain description as the hint and would
        // overwrite this text.
        c->setToolTip(item.descricao + (item.descricao.isEmpty() ? QString() : QStringLiteral(" - ")) +
                      QStringLiteral("Para editar dê um duplo click"));
        QPointer<TLibCamposAgregados> motor(this);
        c->OnDblClick.set([motor](QObject *sender) {
            if (motor)
                motor->DoImagemDblClick(sender);
        });
        ligar(c);
        colocar(c, esquerda, w, AlturaDeImagemEMemo);
    } else if (tipo == u"D") {
        auto *c = new TDBDataHora;
        PrepararControle(c, conteiner, campo, QString(), item, soExibir);
        ligar(c);
        colocar(c, esquerda, w);
        entregarAoObjeto(c);
    } else if (tipo == u"T") {
        auto *c = new TDBMemo;
        PrepararControle(c, conteiner, campo, QString(), item, soExibir);
        ligar(c);
        colocar(c, esquerda, w, AlturaDeImagemEMemo);
        entregarAoObjeto(c);
    } else if (tipo == u"N" && !campo) {
        // The numeric box is for free inputs; a bound field of type "N" goes on to the edit box
        // below.
        auto *c = new TEdicaoNumerica;
        PrepararControle(c, conteiner, campo, QString(), item, soExibir);
        const QString mascara = Parametro(item, QStringLiteral("Mascara"));
        if (!mascara.isEmpty())
            c->DefinirDisplayFormat(mascara);
        colocar(c, esquerda, w);
        entregarAoObjeto(c);
    } else {
        // What matched nothing above ends here, including text fields, bound numbers and the box
        // that a TEditConsulta listens to.
        auto *c = new TDBEdicao;
        PrepararControle(c, conteiner, campo, QString(), item, soExibir);
        ligar(c);
        if (!campo)
            c->clear();
        colocar(c, esquerda, w);
        entregarAoObjeto(c);
    }

    // The last of its row follows the container's width.
    if (ultimoDaLinha && !feitos.isEmpty()) {
        QWidget *ultimo = feitos.last();
        // Anchoring the rightmost control to the right makes it absorb changes in the container's
        // width, while the minimum of half its first width, 102 for 204, keeps it usable.
        ui::setAnchors(ultimo, ui::anchors(ultimo) | ui::akRight);
        ui::Constraints limites = ui::constraints(ultimo);
        limites.minWidth = ui::bounds(ultimo).width() / 2;
        ui::setConstraints(ultimo, limites);
    }
    if (edicao_)
        for (QWidget *c : feitos)
            edicao_->ConectarControle(c);
}

// Adds a field to a grid as one to three columns. Each column is a line of field name, width and
// title split by tabs, and a second list says which control edits it. The editors are made hidden,
// and the grid refers to them by name.
void TLibCamposAgregados::ExibirCampoNoGrid(const TItemParaExibir &item, ui::DatasetGrid &grade, const QString &colunaAnterior)
{
    if (!grade.dataSource() || !grade.dataset())
        return;
    db::Field *campo = item.campo;
    if (!campo)
        return;
    db::DataSource *fonte = grade.dataSource();
    const QString titulo = Parametro(item, QStringLiteral("Titulo"));
    if (!titulo.isEmpty())
        campo->setDisplayLabel(titulo);
    const int tamanho = campo->size();
    const bool soExibir = Sim(Parametro(item, QStringLiteral("SoExibir")));
    QStringList valores = ListaDeValores(item);
    bool caixa = Sim(Parametro(item, QStringLiteral("CheckBox")));
    if (caixa) {
        const QString marcada = Parametro(item, QStringLiteral("ValorParaCheckBoxMarcada"));
        const QString desmarcada = Parametro(item, QStringLiteral("ValorParaCheckBoxDesmarcada"));
        // Follows the panel's rule: both values must be given to replace the list.
        if (!marcada.isEmpty() && !desmarcada.isEmpty())
            valores = {marcada, desmarcada};
    }

    // Footer totals.
    const QString totalizada = grade.objectName() + u'.' + campo->fieldName();
    if (Sim(Parametro(item, QStringLiteral("Totalizar")))) {
        grade.setShowFooter(true);
        // One handler is made on first use and shared by the grids of this engine.
        if (!rodapeDaGrade_) {
            QPointer<TLibCamposAgregados> motor(this);
            rodapeDaGrade_ = ui::Event<QWidget *>::make([motor](QWidget *g) {
                if (motor)
                    motor->AtualizarRodapeDaGrade(g);
            });
        }
        ui::events(&grade).onUpdateFooter.set(rodapeDaGrade_);
        if (!ColunasTotalizadas.contains(totalizada, Qt::CaseInsensitive))
            ColunasTotalizadas << totalizada;
    } else {
        // Showing the column again without totals takes it off the list. The walk goes backwards
        // because removing an entry shifts those after it.
        for (int i = int(ColunasTotalizadas.size()) - 1; i >= 0; --i)
            if (ColunasTotalizadas[i].compare(totalizada, Qt::CaseInsensitive) == 0)
                ColunasTotalizadas.removeAt(i);
    }

    // New columns go to the end unless the title asked for is found.
    int indice = int(grade.selected().size());
    if (!colunaAnterior.isEmpty()) {
        const QStringList entradas = grade.selected();
        for (int i = 0; i < entradas.size(); ++i) {
            const QStringList partes = entradas[i].split(u'\t');
            // An entry without a title is compared by its field's label. With columns A, B and C
            // and colunaAnterior "B", the match at 1 gives index 2, so the new column lands
            // between B and C.
            QString t = partes.value(2);
            if (t.isEmpty())
                if (db::Field *f = grade.dataset()->findField(partes.value(0).trimmed()))
                    t = f->displayLabel();
            if (t == colunaAnterior) {
                indice = i + 1;
                break;
            }
        }
    }

    // A working copy; the grid sees the changes when it is handed back near the end.
    QStringList tipos = grade.controlType();
    auto tipoDaColuna = [&tipos](const QString &nomeDoCampo, const QString &entrada) {
        // Earlier entries of the field go first, so that showing it again leaves one editor for
        // its column.
        for (int i = int(tipos.size()) - 1; i >= 0; --i)
            if (tipos[i].section(u';', 0, 0).trimmed().compare(nomeDoCampo, Qt::CaseInsensitive) == 0)
                tipos.removeAt(i);
        tipos << entrada;
    };
    auto inserir = [&](const QString &nomeDoCampo, int largura, const QString &t) {
        QString entrada = nomeDoCampo + u'\t' + QString::number(largura) + u'\t' + t;
        if (soExibir)
            entrada += QStringLiteral("\tT");
        // Moving the index past the inserted column keeps several columns of one field in the
        // order they are added: from 2, they land at 2, 3 and 4.
        indice = grade.insertSelected(indice, entrada) + 1;
    };
    // The editors sit beside the grid, under the same parent, or inside it when it has no parent.
    QWidget *paiOculto = grade.parentWidget() ? grade.parentWidget() : &grade;
    QList<QWidget *> feitos;
    auto oculto = [&](QWidget *c, const QString &sufixo) {
        PrepararControle(c, paiOculto, campo, sufixo, item, soExibir);
        ui::setControlVisible(c, false);
        c->hide();
        feitos << c;
    };
    auto editadaPor = [&](const QString &nomeDoCampo, QWidget *c) {
        // Needs the control's name, so the control must have gone through PrepararControle first.
        tipoDaColuna(nomeDoCampo, nomeDoCampo + u';' + QStringLiteral("CustomEdit") + u';' + c->objectName() + QStringLiteral(";F"));
    };
    const int larguraDoTitulo = LarguraDoTitulo(*campo);

    if (caixa && valores.size() >= 2) {
        inserir(campo->fieldName(), larguraDoTitulo, titulo);
        // The grid draws the box itself from this entry, which carries the two cut values, so no
        // editor is made.
        tipoDaColuna(campo->fieldName(), campo->fieldName() + QStringLiteral(";CheckBox;") + Cortado(valores[0], tamanho) + u';' +
                                             Cortado(valores[1], tamanho));
    } else if (!valores.isEmpty()) {
        auto *c = new TwwDBComboBox;
        oculto(c, QString());
        c->DefinirItens(ItensDosValores(valores, tamanho));
        c->DefinirDataSource(fonte);
        c->DefinirDataField(campo->fieldName());
        // Wide enough for the longest value shown: a field of size 1 with "Aberto" and "Fechado"
        // gets 7.
        int largura = tamanho;
        for (const QString &v : valores)
            largura = std::max(largura, int(v.size()));
        inserir(campo->fieldName(), largura, titulo);
        editadaPor(campo->fieldName(), c);
    } else if (item.consulta || item.consultaAuxiliar) {
        db::Dataset &dados = campo->dataset();
        const QString identificador = CriarIdentificadorValido(nullptr, campo->fieldName());
        // The dataset may have extra fields with these prefixes to show the looked-up description.
        // When one is missing, the lookup column falls back on the stored field.
        db::Field *descricao = dados.findField(QStringLiteral("fnLkp") + identificador);
        db::Field *descricaoAux = dados.findField(QStringLiteral("fnLkpAux") + identificador);
        QPointer<TLibCamposAgregados> motor(this);
        auto criarCombo = [&](db::Dataset *consulta, const QString &sufixo) {
            auto *c = new TDBEdicaoPesquisa;
            oculto(c, sufixo);
            MontarPesquisa(c, consulta);
            DefinirCorDaJanela(c);
            c->setEditText(QString());
            if (consulta->params().count() > 0)
                ui::events(c).onBeforeDropDown.set([motor](QWidget *combo) {
                    if (motor)
                        motor->ReabrirTabelaDePesquisa(combo);
                });
            return c;
        };
        TDBEdicaoPesquisa *principal = item.consulta ? criarCombo(item.consulta, QStringLiteral("ParaPesquisa")) : nullptr;
        TDBEdicaoPesquisa *auxiliar = item.consultaAuxiliar ? criarCombo(item.consultaAuxiliar, QStringLiteral("ParaPesquisaAux")) : nullptr;
        if (auxiliar)
            auxiliar->DefinirLinkCombo(principal);
        // The stored value gets a column of its own only when a description field exists.
        if (descricao || descricaoAux) {
            auto *e = new TDBEdicao;
            oculto(e, QString());
            e->DefinirDataSource(fonte);
            e->DefinirDataField(campo->fieldName());
            e->DefinirLinkCombo(principal ? principal : auxiliar);
            // At least as wide as the title and at most 80: size 3 with a title of 10 gives 10,
            // and size 200 gives 80.
            inserir(campo->fieldName(), std::min(std::max(tamanho, larguraDoTitulo), 80), titulo);
            editadaPor(campo->fieldName(), e);
        }
        auto colunaDaPesquisa = [&](TDBEdicaoPesquisa *c, db::Dataset *consulta, db::Field *descritivo) {
            db::Field *coluna = descritivo ? descritivo : campo;
            db::Field *primeiro = consulta->fieldCount() > 0 ? &consulta->field(0) : nullptr;
            // The width comes from the first lookup field, kept from 5 to 80; a lookup without
            // fields gets 5 and an empty title.
            const int largura = std::clamp(primeiro ? primeiro->size() : 0, 5, 80);
            inserir(coluna->fieldName(), largura, primeiro ? primeiro->displayLabel() : QString());
            editadaPor(coluna->fieldName(), c);
        };
        // The auxiliary column goes before the main one, the same order as on a panel.
        if (auxiliar)
            colunaDaPesquisa(auxiliar, item.consultaAuxiliar, descricaoAux);
        if (principal)
            colunaDaPesquisa(principal, item.consulta, descricao);
    } else if (!EhBlob(*campo)) {
        QWidget *c = nullptr;
        int largura = tamanho;
        if (EhDataHora(*campo)) {
            auto *d = new TDBDataHora;
            oculto(d, QString());
            d->DefinirDataSource(fonte);
            d->DefinirDataField(campo->fieldName());
            c = d;
        } else if (EhMemo(*campo)) {
            // A memo is edited in a dialog opened by the button of this combo; its width starts
            // from 60 instead of the field's size.
            auto *m = new TwwDBComboBox;
            oculto(m, QString());
            m->DefinirBotaoReticencias(true);
            QPointer<TLibCamposAgregados> motor(this);
            m->OnCustomDlg.set([motor](QObject *sender) {
                if (motor)
                    motor->DoMemoCustomDlg(sender);
            });
            m->DefinirDataSource(fonte);
            m->DefinirDataField(campo->fieldName());
            largura = 60;
            c = m;
        } else {
            auto *e = new TDBEdicao;
            oculto(e, QString());
            e->DefinirDataSource(fonte);
            e->DefinirDataField(campo->fieldName());
            c = e;
        }
        inserir(campo->fieldName(), std::min(std::max(largura, larguraDoTitulo), 80), titulo);
        editadaPor(campo->fieldName(), c);
    } else {
        // The grid paints the picture, so there is no editor, and a double click opens the image
        // dialog.
        inserir(campo->fieldName(), 30, titulo);
        tipoDaColuna(campo->fieldName(), campo->fieldName() + QStringLiteral(";Bitmap;Stretch"));
        if (!duploCliqueDaGrade_) {
            QPointer<TLibCamposAgregados> motor(this);
            duploCliqueDaGrade_ = ui::Event<QWidget *>::make([motor](QWidget *g) {
                if (motor)
                    motor->DoGradeComImagemDblClick(g);
            });
        }
        auto &duploClique = ui::events(&grade).onDblClick;
        // Comparing handlers tells the shared one, which may be set again, from one set elsewhere.
        // The other one is kept, and the warning shows only in debugging mode.
        if (duploClique && duploClique.handler() != duploCliqueDaGrade_) {
            if (EmModoDeDepuracao())
                MensagemAdvertencia(QStringLiteral("O evento 'OnDblClick' do grid '%1' já está definido pela classe base, a caixa de "
                                                   "diálogo de imagem não poderá ser ativada")
                                        .arg(grade.objectName()));
        } else {
            duploClique.set(duploCliqueDaGrade_);
        }
    }
    // Handed back whole after the branches above have edited the copy; without this the columns
    // would have no editors.
    grade.setControlType(tipos);
    if (edicao_)
        for (QWidget *c : feitos)
            edicao_->ConectarControle(c);
}

void TLibCamposAgregados::ReabrirTabelaDePesquisa(QWidget *combo)
{
    auto *c = qobject_cast<TDBEdicaoPesquisa *>(combo);
    db::Dataset *dados = c ? c->LookupTable() : nullptr;
    if (!dados)
        return;
    // Closing and opening makes the query run with its present parameter values, and then the
    // combo's list is filled again from the new rows.
    dados->close();
    dados->open();
    c->CarregarLista();
}

void TLibCamposAgregados::DoImagemDblClick(QObject *sender)
{
    auto *imagem = qobject_cast<TDBImage *>(sender);
    if (!imagem || !imagem->DataSource() || !imagem->DataSource()->dataset())
        return;
    // The field is looked up by name at the time of the click, so an unbound image or a field that
    // is not a blob does nothing.
    db::Field *campo = imagem->DataSource()->dataset()->findField(imagem->DataField());
    if (campo && EhBlob(*campo))
        EditarImagemDoCampo(campo);
}

void TLibCamposAgregados::DoGradeComImagemDblClick(QWidget *grade)
{
    auto *g = qobject_cast<ui::DatasetGrid *>(grade);
    db::Field *campo = g ? g->selectedField() : nullptr;
    // The handler serves the whole grid, so a double click with another kind of field selected
    // must be ignored.
    if (campo && EhBlob(*campo))
        EditarImagemDoCampo(campo);
}

void TLibCamposAgregados::DoMemoCustomDlg(QObject *sender)
{
    // The combo does nothing else on its button, so no abort is needed to stop it.
    auto *combo = qobject_cast<TwwDBComboBox *>(sender);
    if (!combo || !combo->DataSource() || !combo->DataSource()->dataset())
        return;
    db::Field *campo = combo->DataSource()->dataset()->findField(combo->DataField());
    // The text now in the combo goes along with the field to the dialog.
    if (campo && EhMemo(*campo))
        EditarCampoMemo(campo, combo->currentText());
}

// Reached from the controls wired by LigarMudanca. It first updates the buttons of the automatic
// edit window, then either starts the aggregated object behind the control or copies a lookup's
// value to its edit box.
void TLibCamposAgregados::DoControleChange(QObject *sender)
{
    if (janela_ && ui::isVclClass(janela_, QStringLiteral("TAutoEdicao"))) {
        // A change makes applying possible and deleting unavailable; hidden buttons are left as
        // they are.
        if (auto *aplicar = qobject_cast<QWidget *>(ui::findComponent(janela_, QStringLiteral("btAplicar"))); aplicar && aplicar->isVisible())
            aplicar->setEnabled(true);
        if (auto *excluir = qobject_cast<QWidget *>(ui::findComponent(janela_, QStringLiteral("btExcluir"))); excluir && excluir->isVisible())
            excluir->setEnabled(false);
    }
    QObject *objeto = sender ? ui::tagObject(sender) : nullptr;
    // The tag object holds either an aggregated object or a lookup's edit box. Passing true marks
    // the start as automatic, so a TEditConsulta still asks its "Acionamento" first.
    if (auto *agregado = qobject_cast<TObjetoAgregado *>(objeto)) {
        // The change of its control starts the object's action.
        agregado->Acionar(true);
        return;
    }
    auto *pesquisa = qobject_cast<TDBEdicaoPesquisa *>(sender);
    if (!pesquisa)
        return;
    auto *descricao = qobject_cast<TEdicao *>(objeto);
    // Completes the link that ExibirCampoNoPainel left in the tag object of an unbound main combo.
    if (!pesquisa->LinkEdit() && descricao)
        pesquisa->DefinirLinkEdit(descricao);
    TEdicao *edicao = pesquisa->LinkEdit();
    QWidget *ativo = QApplication::focusWidget();
    // Goes on only while the user is in the combo or its inner text box; a change made from the
    // edit box or by code would otherwise be written back over that box.
    if (!edicao || !ativo || (ativo != pesquisa && ativo != pesquisa->lineEdit()))
        return;
    // Set before the first write to the edit box, so that both the clearing and the new text are
    // covered.
    TValorTemporario sincronizando(SincronizandoEdicaoDoCombo, true);
    if (pesquisa->currentText().trimmed().isEmpty()) {
        edicao->clear();
        return;
    }
    db::Dataset *tabela = pesquisa->LookupTable();
    // If the lookup table is closed or lacks the stored field, the edit box keeps its text.
    if (tabela && tabela->isActive() && !pesquisa->LookupField.isEmpty() && tabela->findField(pesquisa->LookupField)) {
        const QVariant valor = pesquisa->Valor();
        // Without a valid value from the combo, the lookup table's current row supplies it.
        edicao->setText(valor.isValid() ? valor.toString() : tabela->fieldByName(pesquisa->LookupField).asString());
    }
}

db::Dataset *TLibCamposAgregados::ObterDataSetDoControle(QWidget *controle, QString &campo)
{
    // Emptied first, so a null result comes with an empty field name.
    campo.clear();
    if (!controle)
        return nullptr;
    static const QStringList classes = {QStringLiteral("TDBEdicao"),   QStringLiteral("TDBEdicaoPesquisa"), QStringLiteral("TDBCheckBox"),
                                        QStringLiteral("TDBDataHora"), QStringLiteral("TwwDBComboBox"),     QStringLiteral("TDBMemo"),
                                        QStringLiteral("TDBImage")};
    // Matched by exact class name, so other controls are refused even if they have a field link.
    if (!classes.contains(ui::vclClassName(controle)))
        return nullptr;
    // The link is searched among direct children only, so one that belongs to a nested control is
    // not taken for this one's.
    auto *link = controle->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly);
    db::Dataset *dados = link && link->dataSource() ? link->dataSource()->dataset() : nullptr;
    if (dados)
        campo = link->fieldName();
    return dados;
}
