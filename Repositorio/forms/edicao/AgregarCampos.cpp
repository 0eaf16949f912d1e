/*
 * Turns rows of a characteristics dataset (name, type, size, mask, allowed values, lookup query)
 * into fields of an item dataset and into the grid columns or inspector lines that edit them.
 * AgregarCampo builds one field with its controls; the grid, dataset and inspector routines walk
 * the rows and call it for names the item dataset lacks. What it creates carries a component name
 * containing "_crc", the mark that later rebuilds and removals search for. Lookup queries take
 * their parameters from other datasets of the same window just before opening. Validation and
 * defaults evaluate Pascal expressions held in the same rows, with two file-wide flags against
 * re-entry.
 */
#include "Repositorio/forms/edicao/AgregarCampos.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/janela/DataSetsDaJanela.h"
#include "Repositorio/forms/edicao/InspetorDeDados.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/db/Catalog.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Ownership.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPointer>
#include <cmath>
#include <memory>

namespace {

// A column the dataset lacks reads the same as a null one: empty text here, 0 in Inteiro, true in
// Nulo. Callers can therefore ask for optional columns without checking first.
QString Texto(db::Dataset &ds, const char *campo)
{
    db::Field *f = ds.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString() : QString();
}

int Inteiro(db::Dataset &ds, const char *campo)
{
    db::Field *f = ds.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// Needed where null and empty text mean different things, as with Titulo and MsgErroValidação,
// since Texto returns an empty string for both.
bool Nulo(db::Dataset &ds, const char *campo)
{
    db::Field *f = ds.findField(QString::fromUtf8(campo));
    return !f || f->isNull();
}

// For an item dataset named "Itens" the prefix is "Itens_crc", and a grid field created at
// position 3 is named "Itens_crc_CpCol3". The cleanup code matches "_crc" without regard to case,
// so a change to this mark has to be made there too.
QString Prefixo(const db::Dataset &item)
{
    return item.name() + QStringLiteral("_crc");
}

// The window the controls and lookups of a grid or an inspector belong to.
QObject *JanelaDo(QWidget *controle)
{
    // The owner comes first because lookup queries search its datasets for their parameter values;
    // the top-level window serves a control that has no owner.
    if (QObject *dono = ui::owner(controle))
        return dono;
    return controle->window();
}

// Advances posicao by one per column, so a caller that inserts two columns in a row gets them side
// by side and the next characteristic starts after both.
void InserirColuna(ui::DatasetGrid &grade, db::Field &campo, int &posicao, int largura, const QString &titulo)
{
    if (grade.useDatasetFields()) {
        // the grid shows the dataset's fields where the table has them
        campo.setDisplayWidth(largura);
        campo.setDisplayLabel(titulo);
    } else {
        // One entry is field name, width and title, each closed by a tab, for example "Cor", 10
        // and "Cor do item". RetirarCaracteristicasSemColuna reads the first part back to find the
        // column's field.
        grade.insertSelected(posicao, campo.fieldName() + u'\t' + QString::number(largura) + u'\t' + titulo + u'\t');
    }
    // Counted in both modes, because AgregarCampo also uses the position to number component
    // names.
    ++posicao;
}

// The grid entry refers to the control by objectName, so the name must be set before this call. An
// entry looks like "Cor;CustomEdit;Itens_crc_VAssCol2;F", and the "_crc" inside it is what lets a
// rebuild drop it.
void EditarColunaCom(ui::DatasetGrid &grade, const QString &campo, QWidget *controle)
{
    QStringList tipos = grade.controlType();
    tipos << campo + QStringLiteral(";CustomEdit;") + controle->objectName() + QStringLiteral(";F");
    grade.setControlType(tipos);
}

// Creates the control as a sibling of the grid, or as its child when the grid has no parent, and
// gives it the grid's owner. It starts hidden so that it does not lie over the form before a cell
// needs it.
template <class T>
T *CriarControle(ui::DatasetGrid &grade, const QString &nome)
{
    auto *c = new T(grade.parentWidget() ? grade.parentWidget() : &grade);
    c->setObjectName(nome);
    if (QObject *dono = ui::owner(&grade))
        ui::setOwner(c, dono);
    c->hide();
    return c;
}

// Expects the code trimmed and in upper case. "N" with 0 decimals gives Integer and with 2 gives
// Float, while "S" and "I" give Integer whatever the decimals say. Any other unlisted code gives
// Unknown, which AgregarCampo turns into an error.
db::FieldType TipoDoCampo(const QString &tipo, int decimais)
{
    using db::FieldType;
    if (tipo == u"N" || tipo == u"S" || tipo == u"I")
        return decimais == 0 || tipo != u"N" ? FieldType::Integer : FieldType::Float;
    if (tipo == u"D")
        return FieldType::DateTime;
    if (tipo == u"M" || tipo == u"T")
        return FieldType::Memo;
    if (tipo == u"B")
        return FieldType::Blob;
    if (tipo == u"C")
        return FieldType::String;
    return FieldType::Unknown;
}

// Separates numeric results from the rest, because AplicarValoresPadrao treats a number close to
// zero as no default but tests other values for null.
bool EhNumero(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Shared by all datasets that use this file: while one characteristic is being validated, a
// validation started by another field returns at once.
bool validando = false;
// Set while defaults are being written, so a field event that asks for defaults again does not
// restart the loop over the same rows.
bool aplicandoPadrao = false;

// Changes the procedure a dataset calls while keeping its parameter list and values. The
// parameters are copied out first because the list is emptied along the way.
void TrocarProcedimento(db::Dataset &procedimento, const QString &nome)
{
    // the parameters added for characteristics go along, in their order
    std::vector<db::Param> parametros(procedimento.params().begin(), procedimento.params().end());
    procedimento.params().clear();
    procedimento.setProcedureName(nome);
    // Empties whatever list the new name may have brought, so the saved parameters are not added
    // twice.
    procedimento.params().clear();
    for (const db::Param &p : parametros)
        procedimento.params().add(p);
}

}

// Looks for the mask in order: the chart of accounts for MASCPCONTA, then a company parameter
// field with that name, then the text itself. A name starting with "MASC" that neither source
// resolves gives an empty mask rather than being used literally.
QString TAgregarCampos::ConverterMascara(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    QString mascara;
    if (texto.trimmed().toUpper() == u"MASCPCONTA" && PlanoDeContas()) {
        if (db::Field *f = PlanoDeContas()->CampoDaMascaraDoPlanoDeTrabalho(); f && !f->isNull())
            mascara = f->asString().trimmed();
    }
    if (mascara.isEmpty() && ModuloDados && ModuloDados->ParametrosEmpresa.isActive())
        if (const db::Field *p = ModuloDados->ParametrosEmpresa.findField(texto.trimmed()))
            mascara = p->asString().trimmed();
    if (mascara.isEmpty() && !texto.startsWith(QLatin1String("MASC"), Qt::CaseInsensitive))
        mascara = texto;
    if (mascara.isEmpty())
        return {};
    const qsizetype ponto = mascara.indexOf(u';');
    // Without a semicolon there is no literal part, so just the X positions are translated.
    if (ponto < 0)
        return QString(mascara).replace(u'X', u'a');
    QString padrao = mascara.left(ponto);
    const QString literais = mascara.mid(ponto + 1);
    // Pattern and literals are read position by position: "NNLNN;00-00" becomes "99-99", since N
    // turns into 9 and L takes the character at the same place after the semicolon. Positions
    // beyond the shorter part stay as they are.
    for (qsizetype i = 0; i < padrao.size() && i < literais.size(); ++i) {
        if (padrao[i] == u'N')
            padrao[i] = u'9';
        else if (padrao[i] == u'L')
            padrao[i] = literais[i];
        else if (padrao[i] == u'X')
            padrao[i] = u'a';
    }
    return padrao;
}

// Each item is the full text, a tab, and the text cut to the field size: "Vermelho" with size 3
// gives "Vermelho" and "Ver". A size of 0 or less leaves the second part uncut.
QStringList TAgregarCampos::ItensDaLista(const QString &valores, int tamanho)
{
    QStringList itens;
    for (const QString &entrada : LerCommaText(valores))
        itens << entrada + u'\t' + (tamanho > 0 ? entrada.left(tamanho) : entrada);
    return itens;
}

// Adds one characteristic to item and returns the new field, which item owns. posicao is both
// input and output: it places the column, numbers the components and comes back pointing past what
// was added. The control kind and the type code are checked before the field is added, so a row
// refused there leaves item unchanged.
db::Field *TAgregarCampos::AgregarCampo(db::Dataset &carac, db::Dataset &item, QWidget *controle, int &posicao,
                                        const TOpcoes &opcoes, const QString &sufixo)
{
    auto *grade = qobject_cast<ui::DatasetGrid *>(controle);
    auto *inspetor = qobject_cast<TInspetorDeDados *>(controle);
    if (!grade && !inspetor)
        LevantarErro(QStringLiteral("Parâmetro 'Control' em 'AgregarCampo' deve ser 'TwwDBGrid' ou 'TwwDataInspector'"));
    const QString nome = Texto(carac, "Nome").trimmed();
    int tamanho = Inteiro(carac, "Tamanho");
    const int decimais = Inteiro(carac, "Decimais");
    const QString tipo = Texto(carac, "Tipo").trimmed().toUpper();
    const QString mascara = ConverterMascara(Texto(carac, "Máscara"));
    const db::FieldType tipoCampo = TipoDoCampo(tipo, decimais);
    if (tipoCampo == db::FieldType::Unknown)
        LevantarErro(QStringLiteral("Tipo do campo '") + nome + QStringLiteral("' é inválido"));
    // For memo types the size serves as a column width, not as a length limit; the field itself is
    // created with size 0 below.
    if (tipo == u"M" || tipo == u"T")
        tamanho = 30;
    const QString prefixo = Prefixo(item);
    // Taken before InserirColuna moves posicao, so the field, query and controls of one
    // characteristic share the same number.
    const QString numero = QString::number(posicao);

    db::Field &campo = item.addField(nome, tipoCampo, tipoCampo == db::FieldType::String ? tamanho : 0);
    // The mask goes where each type can use it: text fields use it while typing, numbers for both
    // display and editing, dates for display alone.
    if (tipoCampo == db::FieldType::String) {
        campo.setEditMask(mascara);
    } else if (tipoCampo == db::FieldType::Integer || tipoCampo == db::FieldType::Float) {
        campo.setDisplayFormat(mascara);
        campo.setEditFormat(mascara);
    } else if (tipoCampo == db::FieldType::DateTime) {
        campo.setDisplayFormat(mascara);
    }
    campo.setComponentName(prefixo + sufixo + numero);
    if (!Nulo(carac, "Titulo"))
        campo.setDisplayLabel(Texto(carac, "Titulo"));
    // Chained rather than set, so a handler already on the field still runs. The function is
    // captured by copy, so the field does not depend on opcoes staying alive.
    if (opcoes.Validacao)
        campo.onValidate.chain([v = opcoes.Validacao](db::Field &f) { v(f); });

    const QString consulta = Texto(carac, "LookupQuery").trimmed();
    const QString valores = Texto(carac, "ValoresAssumidos").trimmed();
    // A characteristic takes part in the price when the caller supplied both the field list and
    // the sales procedure and the row says "S" in CalcPreço.
    const bool noPreco = opcoes.CamposDoPreco && opcoes.ProcedimentoDeVenda && Texto(carac, "CalcPreço") == u"S";
    // Read after Titulo was applied, so the column shows that title when there is one and falls
    // back to the field's own label, then to its name.
    const QString titulo = campo.displayLabel().isEmpty() ? nome : campo.displayLabel();
    QObject *janela = JanelaDo(controle);

    ui::InspectorLine *linha = inspetor ? &inspetor->AdicionarLinha(nome, nome) : nullptr;

    db::Dataset *pesquisa = nullptr;
    // Allowed values take precedence: when a row has both, its lookup query is not created at all.
    if (valores.isEmpty() && !consulta.isEmpty()) {
        auto novo = std::make_unique<db::Dataset>(prefixo + QStringLiteral("_ds") + numero);
        novo->setLockType(db::LockType::ReadOnly);
        novo->setSql(consulta);
        // The owner must be in place before open, because DoBeforeLookupQueryOpen searches the
        // owner's datasets for the parameter values.
        novo->setOwner(janela);
        novo->beforeOpen.set([](db::Dataset &d) { TAgregarCampos::DoBeforeLookupQueryOpen(d); });
        novo->afterOpen.set([](db::Dataset &d) {
            if (ModuloDados)
                ModuloDados->DoAfterOpen(d);
        });
        // item takes ownership of the query, so it lives as long as the lookup field and controls
        // that read it. A rebuild finds it among item's children by its "_crc" name.
        pesquisa = &item.adopt(std::move(novo));
        try {
            pesquisa->open();
        } catch (const std::exception &) {
            LevantarErro(QStringLiteral("Ao tentar abrir a query de lookup '") + consulta + QStringLiteral("' da característica '") +
                         nome + u'\'');
        }
    }

    if (!valores.isEmpty()) {
        const QStringList itens = ItensDaLista(valores, tamanho);
        if (grade) {
            auto *combo = CriarControle<TwwDBComboBox>(*grade, prefixo + QStringLiteral("_VAssCol") + numero);
            combo->DefinirItens(itens);
            combo->DefinirDataSource(grade->dataSource());
            combo->DefinirDataField(nome);
            // The column is widened to the longest displayed entry: size 1 with "Sim" and "Não"
            // gives width 3, so the full text fits even though the field is shorter.
            int largura = tamanho;
            for (const QString &i : itens)
                largura = std::max(largura, int(i.section(u'\t', 0, 0).size()));
            InserirColuna(*grade, campo, posicao, largura, titulo);
            EditarColunaCom(*grade, nome, combo);
        } else {
            linha->setPickList(itens, true);
        }
    } else if (pesquisa) {
        if (inspetor) {
            // The inspector's list needs the first column as the text shown and the second as the
            // value matched to the field.
            if (pesquisa->fieldCount() < 2)
                LevantarErro(QStringLiteral("Ao tentar abrir a query de lookup '") + consulta +
                             QStringLiteral("' da característica '") + nome + QStringLiteral("': a consulta deve ter duas colunas"));
            QStringList itens;
            for (pesquisa->first(); !pesquisa->eof(); pesquisa->next())
                itens << pesquisa->field(0).asString() + u'\t' +
                             (tamanho > 0 ? pesquisa->field(1).asString().left(tamanho) : pesquisa->field(1).asString());
            linha->setPickList(itens, true);
        } else if (pesquisa->fieldCount() >= 2) {
            // The first query column is the description and the second the key kept in the
            // characteristic. The grid gets two columns: the key with an edit box, and a lookup
            // field showing the description with a combo.
            db::Field &coluna0 = pesquisa->field(0);
            db::Field &coluna1 = pesquisa->field(1);
            const int tamanho0 = coluna0.size() > 0 ? coluna0.size() : 30;
            // Two other routines depend on this twin: PularCaracteristicasForaDoGrupo strips the
            // "CpLkUp" prefix to get back to the characteristic, and
            // RetirarCaracteristicasSemColuna finds it through keyFields.
            db::Field &exibido = item.addField(QStringLiteral("CpLkUp") + CriarIdentificadorValido(nullptr, nome),
                                               db::FieldType::String, tamanho0);
            exibido.setKind(db::FieldKind::Lookup);
            exibido.setComponentName(prefixo + QStringLiteral("_CpLkUp") + numero);
            exibido.keyFields = nome;
            exibido.lookupDataset = pesquisa;
            exibido.lookupKeyFields = coluna1.fieldName();
            exibido.lookupResultField = coluna0.fieldName();
            exibido.setDisplayLabel(coluna0.displayLabel().isEmpty() ? coluna0.fieldName() : coluna0.displayLabel());
            auto *combo = CriarControle<TDBEdicaoPesquisa>(*grade, prefixo + QStringLiteral("_LkCombo") + numero);
            combo->DefinirLookupTable(pesquisa);
            combo->LookupField = coluna1.fieldName();
            combo->Selected = {coluna0.fieldName() + u'\t' + QString::number(tamanho0) + u'\t' + exibido.displayLabel(),
                               coluna1.fieldName() + u'\t' + QString::number(coluna1.size() > 0 ? coluna1.size() : 10) +
                                   u'\t' + (coluna1.displayLabel().isEmpty() ? coluna1.fieldName() : coluna1.displayLabel())};
            // Loaded after the table, key field and column layout are set, since the list is built
            // from them.
            combo->CarregarLista();
            auto *edicao = CriarControle<TDBEdicao>(*grade, prefixo + QStringLiteral("_Edit") + numero);
            edicao->DefinirDataSource(grade->dataSource());
            edicao->DefinirDataField(nome);
            // Ties the key's edit box to the combo of the description column, so both columns work
            // on the same lookup.
            edicao->DefinirLinkCombo(combo);
            InserirColuna(*grade, campo, posicao, tamanho, titulo);
            EditarColunaCom(*grade, nome, edicao);
            // The grid column stops at 30 characters, while the combo's own list keeps the query
            // column's full size.
            InserirColuna(*grade, exibido, posicao, std::min(tamanho0, 30), exibido.displayLabel());
            EditarColunaCom(*grade, exibido.fieldName(), combo);
        } else {
            // With a single query column the description is itself the stored value, so a numeric
            // or date field could not hold it.
            if (tipoCampo != db::FieldType::String)
                LevantarErro(QStringLiteral("Campo '") + nome + QStringLiteral("' tem consulta vinculada e deve ser do tipo caracter"));
            db::Field &coluna0 = pesquisa->field(0);
            const int tamanho0 = coluna0.size() > 0 ? coluna0.size() : 30;
            auto *combo = CriarControle<TDBEdicaoPesquisa>(*grade, prefixo + QStringLiteral("_LkCombo") + numero);
            combo->DefinirLookupTable(pesquisa);
            combo->LookupField = coluna0.fieldName();
            combo->Selected = {coluna0.fieldName() + u'\t' + QString::number(tamanho0) + u'\t' +
                               (coluna0.displayLabel().isEmpty() ? coluna0.fieldName() : coluna0.displayLabel())};
            combo->CarregarLista();
            combo->DefinirDataSource(grade->dataSource());
            combo->DefinirDataField(nome);
            // Here the title comes from the query column, not from the characteristic's Titulo.
            InserirColuna(*grade, campo, posicao, std::min(tamanho0, 30),
                          coluna0.displayLabel().isEmpty() ? coluna0.fieldName() : coluna0.displayLabel());
            EditarColunaCom(*grade, nome, combo);
        }
    } else if (grade && noPreco) {
        // A price characteristic without a list gets an edit control of its own; the remaining
        // plain ones are left to the grid's cell editing.
        auto *edicao = CriarControle<TDBEdicao>(*grade, prefixo + QStringLiteral("_Edit") + numero);
        edicao->DefinirDataSource(grade->dataSource());
        edicao->DefinirDataField(nome);
        InserirColuna(*grade, campo, posicao, tamanho, titulo);
        EditarColunaCom(*grade, nome, edicao);
    } else if (grade) {
        InserirColuna(*grade, campo, posicao, std::min(tamanho, 30), titulo);
    }

    // Each price characteristic becomes a parameter of the sales procedure and, if given, of the
    // purchase one. The parameter order follows the order in which the rows are read.
    if (noPreco) {
        AcrescentarParametroDeCaracteristica(campo, *opcoes.ProcedimentoDeVenda);
        if (opcoes.ProcedimentoDeCompra)
            AcrescentarParametroDeCaracteristica(campo, *opcoes.ProcedimentoDeCompra);
        // The list keeps plain pointers to fields that item owns, so it must not be used after
        // those fields are removed.
        opcoes.CamposDoPreco->append(&campo);
        if (opcoes.AoMudarPreco)
            campo.onChange.chain([f = opcoes.AoMudarPreco](db::Field &c) { f(c); });
    }
    // Grid columns already moved the position in InserirColuna; an inspector line has to do it
    // here or the next component would repeat this number.
    if (inspetor)
        ++posicao;
    return &campo;
}

// Returns the added columns as a piece of a select list, for example
// "Itens.[Cor],Itens.[Tamanho],", with a comma after the last one. A posicao of 0 or less rebuilds
// the grid from nothing; a positive one adds columns from that place on.
QString TAgregarCampos::AgregarCaracteristicasNoGrid(db::Dataset &carac, db::Dataset &item, ui::DatasetGrid &grade,
                                                     int posicao, const QString &colunaModo, const TOpcoes &opcoes)
{
    if (posicao <= 0) {
        const bool tinhaColunas = !grade.selected().isEmpty();
        grade.setSelected({});
        if (tinhaColunas)
            grade.applySelected();
        // The grid is detached while fields are removed, so it does not read fields that are going
        // away; the same source is put back once the old controls are gone.
        db::DataSource *fonte = grade.dataSource();
        grade.setDataSource(nullptr);
        QList<db::Field *> campos;
        // Field 0 is kept, and the rest are gathered before any removal because removing one
        // shifts the indexes of those after it. All persistent fields go, not just those marked
        // "_crc".
        for (int i = 1; i < item.fieldCount(); ++i)
            if (item.field(i).isPersistent())
                campos << &item.field(i);
        for (db::Field *f : campos)
            item.removeField(*f);
        for (db::Dataset *filho : item.children())
            if (filho->name().contains(u"_crc", Qt::CaseInsensitive))
                item.removeChild(*filho);
        // Editor entries that name a "_crc" control are dropped with the controls; entries for
        // other columns stay.
        QStringList tipos;
        for (const QString &t : grade.controlType())
            if (!t.contains(u"_crc", Qt::CaseInsensitive))
                tipos << t;
        grade.setControlType(tipos);
        if (QWidget *janela = grade.window()) {
            // Guarded pointers are used because deleting one widget also deletes its children,
            // which may be further along in this list; their pointers then read null and the
            // delete does nothing.
            QList<QPointer<QWidget>> feitos;
            for (QWidget *w : janela->findChildren<QWidget *>())
                if (w->objectName().contains(u"_crc", Qt::CaseInsensitive))
                    feitos << w;
            // freed now, so the new controls of the same names are the ones found
            for (const QPointer<QWidget> &w : feitos)
                delete w.data();
        }
        grade.setDataSource(fonte);
        posicao = 0;
    }
    QString resultado;
    bool agregou = false;
    const QString tabela = ExtrairTabelaDoSQL(item.sqlText());
    for (carac.first(); !carac.eof(); carac.next()) {
        const QString modo = Texto(carac, colunaModo.toUtf8().constData());
        // Hidden and unused characteristics get no field here, so they are also left out of the
        // returned select list.
        if (modo == u"Não usar" || modo == u"Ocultar")
            continue;
        const QString nome = Texto(carac, "Nome").trimmed();
        db::Field *campo = item.findField(nome);
        // A field item already has is reused: it adds no column and nothing to the result, but can
        // still be made read-only below.
        if (!campo) {
            campo = AgregarCampo(carac, item, &grade, posicao, opcoes, QStringLiteral("_CpCol"));
            resultado += tabela + QStringLiteral(".[") + nome + QStringLiteral("],");
            agregou = true;
        }
        if (modo == u"Exibir")
            campo->setReadOnly(true);
    }
    // Applied once after the loop, and skipped when no field was added.
    if (agregou)
        grade.applySelected();
    return resultado;
}

// Unlike the grid version, this one reads the mode from the "Modo" column, removes nothing
// beforehand and numbers from 0. It skips "Ocultar" alone, and returns the same kind of select
// list.
QString TAgregarCampos::AgregarCaracteristicasNoDataSet(db::Dataset &carac, db::Dataset &item, ui::DatasetGrid &grade,
                                                        const TOpcoes &opcoes)
{
    QString resultado;
    int posicao = 0;
    bool agregou = false;
    const QString tabela = ExtrairTabelaDoSQL(item.sqlText());
    // Just the validation is passed on, so characteristics added here do not become price
    // parameters or trigger a price search.
    TOpcoes semPreco;
    semPreco.Validacao = opcoes.Validacao;
    for (carac.first(); !carac.eof(); carac.next()) {
        const QString modo = Texto(carac, "Modo");
        if (modo == u"Ocultar")
            continue;
        const QString nome = Texto(carac, "Nome").trimmed();
        db::Field *campo = item.findField(nome);
        if (!campo) {
            campo = AgregarCampo(carac, item, &grade, posicao, semPreco, QStringLiteral("_CpCol"));
            resultado += tabela + QStringLiteral(".[") + nome + QStringLiteral("],");
            agregou = true;
        }
        if (modo == u"Exibir")
            campo->setReadOnly(true);
    }
    if (agregou)
        grade.applySelected();
    return resultado;
}

// Clears the inspector and creates fields and lines for the characteristics item lacks. Those it
// already has get no line here; ConfigurarItensDoInspector covers that case.
void TAgregarCampos::AgregarCaracteristicasNoInspector(db::Dataset &carac, db::Dataset &item, TInspetorDeDados &inspetor,
                                                       const TOpcoes &opcoes)
{
    inspetor.clear();
    int posicao = 1;
    TOpcoes semPreco;
    semPreco.Validacao = opcoes.Validacao;
    for (carac.first(); !carac.eof(); carac.next())
        if (!item.findField(Texto(carac, "Nome").trimmed()))
            AgregarCampo(carac, item, &inspetor, posicao, semPreco, QStringLiteral("_ExCol"));
    inspetor.viewport()->update();
}

// The counterpart for fields that already exist: it builds lines and pick lists but adds nothing
// to item, and rows without a matching field are passed over.
void TAgregarCampos::ConfigurarItensDoInspector(db::Dataset &carac, db::Dataset &item, TInspetorDeDados &inspetor)
{
    inspetor.clear();
    for (carac.first(); !carac.eof(); carac.next()) {
        const QString nome = Texto(carac, "Nome").trimmed();
        db::Field *campo = item.findField(nome);
        if (!campo)
            continue;
        ui::InspectorLine &linha = inspetor.AdicionarLinha(nome, nome);
        const int tamanho = Inteiro(carac, "Tamanho");
        const QString valores = Texto(carac, "ValoresAssumidos").trimmed();
        const QString consulta = Texto(carac, "LookupQuery").trimmed();
        if (!valores.isEmpty()) {
            linha.setPickList(ItensDaLista(valores, tamanho), true);
        } else if (!consulta.isEmpty()) {
            // The query is local because its rows are copied into the pick list; nothing refers to
            // it after this block. Its owner is item's, so parameters are resolved in the same
            // window.
            db::Dataset temporaria(campo->componentName() + QStringLiteral("_lkptb"));
            temporaria.setLockType(db::LockType::ReadOnly);
            temporaria.setSql(consulta);
            temporaria.setOwner(item.owner());
            temporaria.beforeOpen.set([](db::Dataset &d) { TAgregarCampos::DoBeforeLookupQueryOpen(d); });
            try {
                temporaria.open();
            } catch (const std::exception &e) {
                LevantarErro(QStringLiteral("Ao tentar abrir a query de lookup '") + consulta +
                             QStringLiteral("' da característica '") + nome + QStringLiteral("': ") + QString::fromUtf8(e.what()));
            }
            QStringList itens;
            for (temporaria.first(); !temporaria.eof(); temporaria.next()) {
                // With two columns the second is the stored value; with one, the same text is both
                // shown and stored.
                const QString guardado = temporaria.fieldCount() > 1 ? temporaria.field(1).asString() : temporaria.field(0).asString();
                itens << temporaria.field(0).asString() + u'\t' + (tamanho > 0 ? guardado.left(tamanho) : guardado);
            }
            linha.setPickList(itens, true);
        }
    }
    // Runs after the loop, when every line and its pick list exist.
    inspetor.MostrarValores();
}

// Compares the table in each dataset's SQL, turned into an identifier, with the name from the
// parameter, because a parameter name has to be an identifier too.
db::Field *TAgregarCampos::LocalizarCampoDaTabela(const QObject *janela, const QString &tabela, const QString &campo)
{
    for (db::Dataset *ds : ObterDataSetsDaJanela(janela)) {
        const QString nome = ExtrairTabelaDoSQL(ds->sqlText());
        if (nome.isEmpty() || !EhIdentificadorValido(nome))
            continue;
        if (CriarIdentificadorValido(nullptr, nome).compare(tabela, Qt::CaseInsensitive) != 0)
            continue;
        // The first dataset of the right table decides the answer: if it lacks the field the
        // result is null, and later datasets on that table are not tried.
        return ds->findField(campo);
    }
    return nullptr;
}

db::Field *TAgregarCampos::LocalizarCampoDoParametro(const QObject *janela, const QString &parametro)
{
    // Each "Em" is tried as the separator, since a field name may contain one. "DataEmissaoEmNota"
    // is first read as field "Data" of table "issaoEmNota", and when that is not found as
    // "DataEmissao" of "Nota". The match is case-sensitive.
    for (qsizetype em = parametro.indexOf(u"Em"); em > 0; em = parametro.indexOf(u"Em", em + 1))
        if (db::Field *f = LocalizarCampoDaTabela(janela, parametro.mid(em + 2), parametro.left(em)))
            return f;
    return nullptr;
}

void TAgregarCampos::DoBeforeLookupQueryOpen(db::Dataset &consulta)
{
    // The general handler runs first and for every lookup query, including those without
    // parameters that return just below.
    if (ModuloDados)
        ModuloDados->DoBeforeOpen(consulta);
    if (consulta.params().count() == 0)
        return;
    QObject *janela = consulta.owner();
    // The owner has to be a widget, because it is the place where the parameter fields are
    // searched for.
    if (!qobject_cast<QWidget *>(janela))
        LevantarErro();
    for (db::Param &p : consulta.params()) {
        db::Field *campo = LocalizarCampoDoParametro(janela, p.name());
        if (!campo)
            throw EErro(QStringLiteral("Query de pesquisa '") + consulta.sqlText() +
                        QStringLiteral("' é inválida. Verifique se o parâmetro está no formato: <campo>Em<tabela>, observando "
                                       "que o 'Em' deve ter o 'E' maiúsculo e o 'm' minúsculo."));
        // Type and value are those of the field at this moment. A later change in the field
        // reaches the query when it is opened again.
        p.setDirection(db::ParamDirection::Input);
        p.setType(campo->dataType());
        p.setValue(campo->value());
    }
}

// Copies values between the current rows of two datasets, as text, so the two fields may differ in
// type. A characteristic missing on either side is passed over, and hidden ones are still copied.
void TAgregarCampos::CopiarCaracteristicas(db::Dataset &carac, db::Dataset &origem, db::Dataset &destino,
                                           const QString &colunaModo)
{
    for (carac.first(); !carac.eof(); carac.next()) {
        if (Texto(carac, colunaModo.toUtf8().constData()) == u"Não usar")
            continue;
        const QString nome = Texto(carac, "Nome").trimmed();
        db::Field *de = origem.findField(nome);
        db::Field *para = destino.findField(nome);
        if (!de || !para)
            continue;
        // Validation is switched off for the copy of this one field; the destructor puts the
        // handler back even when the assignment throws.
        struct Restaurar {
            db::Field &f;
            db::Event<db::Field &>::Handler v;
            ~Restaurar() { f.onValidate.set(v); }
        } restaurar{*para, para->onValidate.handler()};
        para->onValidate.clear();
        para->setAsString(de->asString());
    }
}

// Runs the characteristic's expression against the current values and throws to refuse the field's
// value. Once the value is accepted, the defaults that may depend on it are applied. carac is left
// on the validated characteristic's row.
void TAgregarCampos::ValidarCaracteristica(db::Field &campo, db::Dataset &carac, db::Dataset &dataSet1,
                                           const QString &prefixo1, db::Dataset *dataSet2, const QString &prefixo2)
{
    if (validando)
        return;
    TValorTemporario<bool> guarda(validando, true);
    // The exact comparison after locate rejects a row found by a looser match, such as one
    // differing in letter case.
    if (!carac.locate(QStringLiteral("Nome"), campo.fieldName()) ||
        Texto(carac, "Nome").trimmed() != campo.fieldName())
        return;
    const QString validacao = Texto(carac, "Validação").trimmed();
    if (!validacao.isEmpty()) {
        TCompiladorPascal host(nullptr);
        host.DefinirVariaveisDoDataSet(dataSet1, prefixo1);
        if (dataSet2)
            host.DefinirVariaveisDoDataSet(*dataSet2, prefixo2);
        const QVariant resultado = host.AvaliarExpressao(validacao);
        // A number or text is not taken as true or false: the expression itself must yield a
        // boolean, otherwise the error names the characteristic.
        if (resultado.typeId() != QMetaType::Bool)
            throw EErro(QStringLiteral("Expressão {") + validacao + QStringLiteral("} para validação da característica ") +
                        campo.fieldName() + QStringLiteral(" não retorna valo booleano"));
        if (!resultado.toBool()) {
            const QString expressaoMensagem = Texto(carac, "MsgErroValidação");
            const QString mensagem = Nulo(carac, "MsgErroValidação")
                                         ? campo.fieldName() + QStringLiteral(": Valor informado é inválido")
                                         : host.AvaliarExpressao(expressaoMensagem).toString();
            // Type "A" shows the message as a warning and keeps the value; any other type, null
            // included, throws with both expressions in the text to help whoever wrote them.
            if (Texto(carac, "TipoErroValidação") != u"A")
                throw EErro(mensagem + QStringLiteral("\r\n\r\nErro ao validar característica '") + campo.fieldName() +
                            QStringLiteral("'\r\nExpressão para validação: ") + validacao +
                            QStringLiteral("\r\nExpressão para mensagem: ") + expressaoMensagem);
            MensagemAdvertencia(mensagem);
        }
    }
    // Called with validando still set, so the values written as defaults do not come back through
    // this validation.
    AplicarValoresPadrao(carac, dataSet1, prefixo1, dataSet2, prefixo2);
}

// Fills characteristics that have a default expression and are empty or read-only. Read-only ones
// are computed again on each call, so they follow the fields they depend on, while a value typed
// in an editable field is kept.
void TAgregarCampos::AplicarValoresPadrao(db::Dataset &carac, db::Dataset &dataSet1, const QString &prefixo1,
                                          db::Dataset *dataSet2, const QString &prefixo2)
{
    if (!dataSet1.isEditing() || aplicandoPadrao)
        return;
    TValorTemporario<bool> guarda(aplicandoPadrao, true);
    std::unique_ptr<TCompiladorPascal> host;
    const db::Bookmark marca = carac.bookmark();
    // Returns carac to the row the caller was on, however the loop ends. Exceptions are swallowed
    // because one leaving a destructor would end the program.
    struct Voltar {
        db::Dataset &c;
        db::Bookmark m;
        ~Voltar()
        {
            try {
                if (c.bookmarkValid(m))
                    c.gotoBookmark(m);
            } catch (...) {
            }
        }
    } voltar{carac, marca};
    for (carac.first(); !carac.eof(); carac.next()) {
        if (Nulo(carac, "Padrão"))
            continue;
        db::Field *campo = nullptr;
        const QString nome = Texto(carac, "Nome").trimmed();
        for (int i = 0; i < dataSet1.fieldCount() && !campo; ++i)
            if (dataSet1.field(i).fieldName() == nome)
                campo = &dataSet1.field(i);
        if (!campo || !(campo->isNull() || campo->readOnly()))
            continue;
        // The script host is created at the first default that needs it and reused for the rest,
        // so a call with nothing to fill costs no setup.
        if (!host) {
            host = std::make_unique<TCompiladorPascal>(nullptr);
            host->DefinirVariaveisDoDataSet(dataSet1, prefixo1);
            if (dataSet2)
                host->DefinirVariaveisDoDataSet(*dataSet2, prefixo2);
        }
        const QVariant valor = host->AvaliarExpressao(Texto(carac, "Padrão"));
        // A number within 0.0000004 of zero counts as no default: a result of 0 leaves an empty
        // field null, while 0.5 is written.
        if (EhNumero(valor) ? std::abs(valor.toDouble()) <= 0.0000004 : valor.isNull())
            continue;
        const bool somenteLeitura = campo->readOnly();
        campo->setReadOnly(false);
        // Read-only is lifted for the assignment and restored by the destructor, also when
        // setValue throws.
        struct Repor {
            db::Field &f;
            bool r;
            ~Repor() { f.setReadOnly(r); }
        } repor{*campo, somenteLeitura};
        campo->setValue(valor);
    }
}

// This and the three functions below differ just in the procedure name. The parameters survive the
// change, so characteristics added earlier stay in place when switching between price searches.
void TAgregarCampos::PrepararBuscaPrecoVenda(db::Dataset &p)
{
    TrocarProcedimento(p, QStringLiteral("BuscarPrecoVenda"));
}

void TAgregarCampos::PrepararBuscaPrecoVendaComCaracteristica(db::Dataset &p)
{
    TrocarProcedimento(p, QStringLiteral("BuscarPrecoVendaComCaracteristica"));
}

void TAgregarCampos::PrepararBuscaPrecoVendaComCaracteristicaAtacado(db::Dataset &p)
{
    TrocarProcedimento(p, QStringLiteral("BuscarPrecoVendaComCaracteristicaAtacado"));
}

void TAgregarCampos::PrepararBuscaPrecoCompraComCaracteristica(db::Dataset &p)
{
    TrocarProcedimento(p, QStringLiteral("BuscarPrecoCompraComCaracteristica"));
}

// Inserts the characteristic just before Preco, which stays last: a list of Numref, Preco becomes
// Numref, Cor, Preco. Repeated calls therefore keep the characteristics in the order they were
// added.
void TAgregarCampos::AcrescentarParametroDeCaracteristica(db::Field &campo, db::Dataset &procedimento)
{
    // A copy, because the list it comes from is cleared before Preco is put back.
    const db::Param preco = procedimento.params().byName(QStringLiteral("Preco"));
    std::vector<db::Param> parametros;
    for (const db::Param &p : procedimento.params())
        if (p.name().compare(QStringLiteral("Preco"), Qt::CaseInsensitive) != 0)
            parametros.push_back(p);
    parametros.emplace_back(campo.fieldName(), campo.dataType(), db::ParamDirection::Input);
    parametros.push_back(preco);
    procedimento.params().clear();
    for (const db::Param &p : parametros)
        procedimento.params().add(p);
}

// Lists the characteristics in use in the given modes whose groups do not cover this product. An
// empty result means nothing is to be skipped, which is also the answer for a product of 0 or less
// or when no known mode is given.
QStringList TAgregarCampos::CaracteristicasForaDoGrupo(int numref, const QStringList &colunasModo)
{
    QStringList r;
    if (numref <= 0 || !ModuloDados)
        return r;
    // the mode columns are names of the table, never taken from input
    static const QStringList modos{QStringLiteral("Compra"), QStringLiteral("Venda"), QStringLiteral("Pedido de compra"),
                                   QStringLiteral("Pedido de venda"), QString::fromUtf8("Orçamento"), QString::fromUtf8("Tabela de preço")};
    QStringList condicoes;
    for (const QString &c : colunasModo)
        if (modos.contains(c, Qt::CaseInsensitive))
            condicoes << u'[' + c + QStringLiteral("] in ('Editar', 'Exibir', 'Ocultar')");
    if (condicoes.isEmpty())
        return r;
    db::Dataset lidas;
    lidas.setConnection(&ModuloDados->Empresa);
    lidas.setLockType(db::LockType::ReadOnly);
    // The outer join keeps a characteristic without a matching group and leaves its Grupo null.
    // Groups match by prefix, so Grupo "10" covers a product whose TipRef is "1015".
    lidas.setSql(QString::fromUtf8("select c.Nome, cg.Grupo\n"
                                   "from (select * from [Características] where %1) c\n"
                                   "left outer join (select CaracGrupo.[idCaracterísticas], CaracGrupo.Grupo from CaracGrupo\n"
                                   "  inner join REF on REF.TipRef like CaracGrupo.Grupo + '%' where REF.Numref = :NUMREF) cg\n"
                                   "on c.[idCaracterísticas] = cg.[idCaracterísticas]")
                     .arg(condicoes.join(QStringLiteral(" or "))));
    lidas.paramByName(QStringLiteral("NUMREF")).setValue(numref);
    lidas.open();
    // Names with a match and names without one are gathered apart, since the same name can appear
    // in rows of both kinds.
    QStringList usadas;
    for (lidas.first(); !lidas.eof(); lidas.next()) {
        const QString nome = lidas.field(0).asString().trimmed();
        if (!lidas.field(1).isNull())
            usadas << nome;
        else if (!r.contains(nome, Qt::CaseInsensitive))
            r << nome;
    }
    // a characteristic several groups name is used when any of them matches
    r.removeIf([&usadas](const QString &n) { return usadas.contains(n, Qt::CaseInsensitive); });
    return r;
}

namespace {

// What the grid last read: the product and the characteristics its group does not use.
class GruposDasCaracteristicasDaGrade : public QObject {
public:
    GruposDasCaracteristicasDaGrade(QObject *dono, QStringList colunasModo) : QObject(dono), Modos(std::move(colunasModo)) {}
    // Queries the database when the product differs from the last one, so moving between cells of
    // the same product costs nothing. The reference returned is to the kept list, which the next
    // product replaces.
    const QStringList &ForaDoGrupo(int numref)
    {
        if (numref != Produto) {
            Fora = TAgregarCampos::CaracteristicasForaDoGrupo(numref, Modos);
            Produto = numref;
        }
        return Fora;
    }

private:
    QStringList Modos;
    // Starts at a value no real product has, because the caller passes positive numbers alone; the
    // first call thus reads the list.
    int Produto = -1;
    QStringList Fora;
};

} // namespace

// Makes the grid's cursor step over characteristics that do not apply to the current product.
// produto is asked at each cell change, so the answer follows the row; without it nothing is
// skipped.
void TAgregarCampos::PularCaracteristicasForaDoGrupo(ui::DatasetGrid &grade, std::function<int()> produto, QStringList colunasModo)
{
    // Child of the grid and also the context of the connection, so the cached list and the handler
    // go away together with the grid.
    auto *grupos = new GruposDasCaracteristicasDaGrade(&grade, std::move(colunasModo));
    QPointer<ui::DatasetGrid> g(&grade);
    // the grid's own signal: its selection is made only when it first shows
    QObject::connect(&grade, &ui::DatasetGrid::currentCellChanged, grupos,
                     [g, grupos, produto = std::move(produto)](const QModelIndex &atual, const QModelIndex &) {
                         if (!g || !atual.isValid())
                             return;
                         const int numref = produto ? produto() : 0;
                         const db::Field *campo = g->selectedField();
                         if (numref <= 0 || !campo)
                             return;
                         QString nome = campo->fieldName();
                         // The description column is judged by its characteristic: "CpLkUpCor" is
                         // looked up as "Cor".
                         if (nome.startsWith(QStringLiteral("CpLkUp"), Qt::CaseInsensitive))
                             nome = nome.mid(6);
                         if (!grupos->ForaDoGrupo(numref).contains(nome, Qt::CaseInsensitive))
                             return;
                         // Moves one column at a time; the move changes the current cell and
                         // brings the handler back, so a run of such columns is crossed step by
                         // step. At the last column the cursor stays.
                         if (const int coluna = g->selectedIndex(); coluna + 1 < g->model()->columnCount())
                             g->setSelectedIndex(coluna + 1);
                     });
}

// Drops the characteristic fields whose column does not exist in the table, along with their
// lookup twins and grid columns. The update table is preferred to the one read from the SQL, as it
// is the one the values are written to.
void TAgregarCampos::RetirarCaracteristicasSemColuna(db::Dataset &itens, ui::DatasetGrid &grade)
{
    const QString tabela = itens.updateTable().isEmpty() ? ExtrairTabelaDoSQL(itens.sqlText()) : itens.updateTable();
    if (!ModuloDados || tabela.isEmpty())
        return;
    QStringList colunas;
    for (const auto &c : ModuloDados->Empresa.catalog().columns(tabela))
        colunas << c.name;
    QStringList retirados;
    // Gathered first and removed afterwards, because removing inside the index loop would skip the
    // field that moves into the freed place.
    std::vector<db::Field *> campos;
    for (int i = 0; i < itens.fieldCount(); ++i)
        if (db::Field &f = itens.field(i); f.isPersistent() && f.kind() == db::FieldKind::Data
                                            && f.componentName().contains(QStringLiteral("_crc"), Qt::CaseInsensitive)
                                            && !colunas.contains(f.fieldName(), Qt::CaseInsensitive))
            campos.push_back(&f);
    if (campos.empty())
        return;
    for (db::Field *f : campos) {
        retirados << f->fieldName();
        itens.removeField(*f);
    }
    // and the lookup twins that show them
    for (int i = itens.fieldCount() - 1; i >= 0; --i)
        if (db::Field &f = itens.field(i); f.kind() == db::FieldKind::Lookup && retirados.contains(f.keyFields, Qt::CaseInsensitive)) {
            // The twin's own name joins the list so that its grid column is dropped as well. Going
            // from the last field to the first keeps the indexes still to be visited unchanged.
            retirados << f.fieldName();
            itens.removeField(f);
        }
    QStringList selecionadas;
    // The part before the first tab is the field name; entries for fields that remain keep their
    // order, width and title.
    for (const QString &s : grade.selected())
        if (!retirados.contains(s.section(u'\t', 0, 0), Qt::CaseInsensitive))
            selecionadas << s;
    grade.setSelected(selecionadas);
}
