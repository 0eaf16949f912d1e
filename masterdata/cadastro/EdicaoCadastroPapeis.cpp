// The roles of a registration: the classification text, its CLASSCAD rows, the role rows and
// the role tabs kept in step, and the defaults of new client and supplier rows.
#include "masterdata/cadastro/EdicaoCadastro.h"
#include "masterdata/cadastro/EdicaoCadastro_p.h"
#include "masterdata/cadastro/CadastroTributos.h"
#include "masterdata/maladireta/MalaDiretaFuncionario.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "masterdata/cadastro/ClassificacaoCadastro.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QListWidget>

using namespace edicaocadastro;

namespace {

// Compares class names as the server does: without regard to case.
bool MesmaClasse(const QString &a, const QString &b)
{
    // Both sides are trimmed first, so "cliente " equals "CLIENTE". Accents still count:
    // "AUTONOMO" is not the class "AUTÔNOMO".
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool ContemClasse(const QStringList &nomes, const QString &nome)
{
    for (const QString &n : nomes)
        if (MesmaClasse(n, nome))
            return true;
    return false;
}

void Atribuir(db::Dataset &d, const QString &coluna, const QVariant &valor)
{
    // A column the dataset doesn't have is skipped without an error.
    if (db::Field *f = d.findField(coluna))
        f->setValue(valor);
}

}

// Each entry joins a class name to its dataset, its tab and whether edtClassificacaoChange may
// append a role row. Only FUNCIONÁRIO has false: its tab shows, but no row is appended there. The
// cast is needed because callers change the datasets a const method hands out.
std::vector<TEdicaoCadastro::TPapel> TEdicaoCadastro::Papeis() const
{
    auto *eu = const_cast<TEdicaoCadastro *>(this);
    // The order in which the roles are walked.
    return {{"CLIENTE", &eu->qryCliente, tbsCliente, true},
            {"FORNECEDOR", &eu->qryFornecedor, tbsFornecedor, true},
            {"AUTÔNOMO", &eu->qryAutonomo, tbsAutonomo, true},
            {"MOTORISTA", &eu->qryMotorista, tbsMotorista, true},
            {"FUNCIONÁRIO", &eu->qryFuncionario, tbsFuncionario, false},
            {"DESIGNER", &eu->qryDesigner, tbsDesigner, true},
            {"ALUNO", &eu->qryAluno, tbsAluno, true},
            {"TRANSPORTADORA", &eu->qryTransportadora, tbsTransportadora, true},
            {"VENDEDOR", &eu->qryVendedor, tbsVendedor, true}};
}

// Blank parts are dropped, while order and duplicates stay: "Cliente; ;Vendedor;" gives "Cliente"
// and "Vendedor", and an empty text gives an empty list.
QStringList TEdicaoCadastro::PartesDaClassificacao(const QString &texto)
{
    QStringList partes;
    for (const QString &parte : texto.split(u';'))
        if (!parte.trimmed().isEmpty())
            partes << parte.trimmed();
    return partes;
}

// Either customisation is enough. With neither on, qryClasseAfterOpen doesn't add the Aluno class
// and edtClassificacaoChange hides its tab even when the text names it.
bool TEdicaoCadastro::PapelDeAlunoAtivo() const
{
    return PersonalizacaoCliente(9) || PersonalizacaoCliente(10);
}

bool TEdicaoCadastro::GuiaVisivel(QWidget *guia) const
{
    const int i = pgcCadastro->indexOf(guia);
    return i >= 0 && pgcCadastro->isTabVisible(i);
}

// Tops up the class table on opening: only names not found are appended, so a table that holds
// "CLIENTE" gets no second "Cliente".
void TEdicaoCadastro::qryClasseAfterOpen(db::Dataset &d)
{
    QStringList padroes{QStringLiteral("Funcionário"), QStringLiteral("Cliente"), QStringLiteral("Fornecedor"),
                        QStringLiteral("Transportadora"), QStringLiteral("Autônomo")};
    if (PapelDeAlunoAtivo())
        padroes << QStringLiteral("Aluno");
    padroes << QStringLiteral("Vendedor") << QStringLiteral("Motorista");
    for (const QString &nome : padroes)
        if (!d.locate(QStringLiteral("Nome"), nome, int(db::LocateOption::CaseInsensitive))) {
            d.append();
            d.fieldByName(QStringLiteral("Nome")).setValue(nome);
            d.post();
        }
    d.first();
}

// AtualizarClassificacao works as a one-shot switch: when it is false, this one opening leaves the
// text and the role rows alone and turns it back on, so the next opening refreshes them.
void TEdicaoCadastro::qryClassCadAfterOpen(db::Dataset &)
{
    if (!AtualizarClassificacao) {
        // The master has just entered editing: what is typed stays.
        AtualizarClassificacao = true;
        return;
    }
    // The role rows must be the new registration's before the text decides on them: a row left
    // appended for the record shown before goes, and a role dataset still on it is read again.
    const QVariant numcad = TabelaEdicao.isActive() && !TabelaEdicao.isEmpty()
                                ? TabelaEdicao.fieldByName(QStringLiteral("NUMCAD")).value()
                                : QVariant();
    for (const TPapel &papel : Papeis()) {
        db::Dataset &r = *papel.DataSet;
        if (!r.isActive())
            continue;
        if (r.isEditing())
            r.cancel();
        const db::Param *p = r.findParam(QStringLiteral("NUMCAD"));
        // The null flags are compared too, since a typed null QVariant can compare equal to a
        // default such as 0. A dataset already on this registration is not read again.
        if (p && (p->value() != numcad || p->value().isNull() != numcad.isNull())) {
            r.close();
            r.open();
        }
    }
    MostrarClassificacao();
}

// Rows Cliente and Vendedor give "Cliente;Vendedor". The walk moves the cursor of qryClassCad and
// leaves it on the first row; a closed dataset or a missing Classe column gives an empty text.
QString TEdicaoCadastro::TextoDaClassificacao()
{
    QStringList nomes;
    db::Dataset &d = qryClassCad;
    if (db::Field *classe = d.isActive() ? d.findField(QStringLiteral("Classe")) : nullptr) {
        for (d.first(); !d.eof(); d.next())
            nomes << classe->asString().trimmed();
        d.first();
    }
    return nomes.join(u';');
}

void TEdicaoCadastro::MostrarClassificacao()
{
    edtClassificacao->setText(TextoDaClassificacao());
}

// Brings role rows and tabs in line with the text as it stands; the CLASSCAD rows wait for
// edtClassificacaoExit. With "Cliente;Vend" the client tab shows, but the seller tab stays hidden
// until its name is complete.
void TEdicaoCadastro::edtClassificacaoChange()
{
    const QStringList nomes = PartesDaClassificacao(edtClassificacao->text().toUpper());
    for (const TPapel &papel : Papeis()) {
        db::Dataset &d = *papel.DataSet;
        if (!d.isActive())
            continue;
        const bool aluno = papel.Guia == tbsAluno;
        // Checked before the text, so a typed Aluno neither shows the tab nor appends a row while
        // the role is off.
        if (aluno && !PapelDeAlunoAtivo()) {
            MostrarGuia(pgcCadastro, papel.Guia, false);
            continue;
        }
        if (!ContemClasse(nomes, QString::fromUtf8(papel.Nome))) {
            // A row appended and not saved goes; a saved row stays in its table.
            if (d.state() == db::DatasetState::Insert)
                d.cancel();
            MostrarGuia(pgcCadastro, papel.Guia, false);
            continue;
        }
        // Only an empty dataset gets a row, so the next change of the text finds this one and adds
        // no second. The defaults go in while the new row is current.
        if (papel.Anexa && d.isEmpty()) {
            d.append();
            if (&d == &qryCliente)
                NovoCliente();
            else if (&d == &qryFornecedor)
                NovoFornecedor();
        }
        if (&d == &qryFornecedor)
            Tributos->AplicarSimplesNacional();
        MostrarGuia(pgcCadastro, papel.Guia, true);
    }
    pgcCliente->setCurrentWidget(tbsClientePrincipal);
    // With focus in the box the change counts as typing, so the master must enter editing. A text
    // set from code while focus is elsewhere doesn't put it there.
    if (edtClassificacao->hasFocus() && TabelaEdicao.isActive() && !TabelaEdicao.isEditing())
        TabelaEdicao.edit();
    AtualizarControles();
}

// Makes the CLASSCAD rows match the text in two passes, adding and then removing. Text
// "Cliente;Vendedor" over rows Cliente and Motorista appends Vendedor and removes Motorista.
void TEdicaoCadastro::edtClassificacaoExit()
{
    if (!qryClassCad.isActive() || !qryClasse.isActive())
        return;
    const QStringList partes = PartesDaClassificacao(edtClassificacao->text());
    db::Field &nome = qryClasse.fieldByName(QStringLiteral("Nome"));
    for (const QString &parte : partes) {
        // An unknown class throws here with focus back in the box, so the removal pass below runs
        // only when each name in the text exists.
        if (!qryClasse.locate(QStringLiteral("Nome"), parte, int(db::LocateOption::CaseInsensitive))) {
            edtClassificacao->setFocus();
            throw EErro(QStringLiteral("Classe ") + parte + QStringLiteral(" não existe"));
        }
        // The stored name comes from the class table, not from the text: typing "cliente" stores
        // "Cliente" if the table spells it so.
        const QString classe = nome.asString().trimmed();
        bool tem = false;
        db::Field &doCadastro = qryClassCad.fieldByName(QStringLiteral("Classe"));
        for (qryClassCad.first(); !qryClassCad.eof(); qryClassCad.next())
            if (MesmaClasse(doCadastro.asString(), classe)) {
                tem = true;
                break;
            }
        // The rows are searched again for each part, so in "Cliente;cliente" the second part finds
        // the row of the first.
        if (!tem) {
            qryClassCad.append();
            doCadastro.setValue(classe);
            qryClassCad.post();
        }
    }
    qryClassCad.first();
    while (!qryClassCad.eof()) {
        // After remove the following row is current, so only a kept row calls next; calling it in
        // both cases would skip rows.
        if (!ContemClasse(partes, qryClassCad.fieldByName(QStringLiteral("Classe")).asString()))
            qryClassCad.remove();
        else
            qryClassCad.next();
    }
    qryClassCad.first();
    AtualizarControles();
}

void TEdicaoCadastro::edtClassificacaoButtonClick()
{
    // The dialog's left list is filled from qryClassCad, so the typed text must reach the rows
    // first. An unknown class throws here and the dialog doesn't open.
    edtClassificacaoExit();
    TClassificacaoCadastro dialogo(this);
    if (db::Field *classe = qryClassCad.findField(QStringLiteral("Classe")))
        for (qryClassCad.first(); !qryClassCad.eof(); qryClassCad.next())
            dialogo.dlsClasses->AdicionarAEsquerda(classe->asString().trimmed(), true);
    qryClassCad.first();
    if (qryClasse.isActive())
        for (qryClasse.first(); !qryClasse.eof(); qryClasse.next())
            dialogo.dlsClasses->AdicionarADireita(qryClasse.fieldByName(QStringLiteral("Nome")).asString(), false);
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return;
    QString texto = dialogo.dlsClasses->TextosDaEsquerda().join(u';');
    // Line breaks inside an item become separators too. The pair is replaced first, or its
    // carriage return would stay in the text.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(";")).replace(u'\n', u';');
    if (texto.size() > 1 && texto.endsWith(u';'))
        texto.chop(1);
    // Done here because edtClassificacaoChange starts editing only when the box has focus, which
    // it may not have after the dialog.
    if (TabelaEdicao.isActive() && !TabelaEdicao.isEditing())
        TabelaEdicao.edit();
    edtClassificacao->setText(texto);
    edtClassificacaoExit();
}

// Expects qryCliente on its newly appended row. SIGLACLI comes from IDENT, or from NOMECAD when
// IDENT is blank or has no column; the addresses are filled before Tributos adds its defaults.
void TEdicaoCadastro::NovoCliente()
{
    db::Field *ident = TabelaEdicao.findField(QStringLiteral("IDENT"));
    Atribuir(qryCliente, QStringLiteral("SIGLACLI"),
             Branco(ident) ? TabelaEdicao.fieldByName(QStringLiteral("NOMECAD")).value() : ident->value());
    PreencherEnderecosDoCliente();
    Tributos->NovoCliente();
}

void TEdicaoCadastro::NovoFornecedor()
{
    db::Field *ident = TabelaEdicao.findField(QStringLiteral("IDENT"));
    Atribuir(qryFornecedor, QStringLiteral("SIGLAFOR"),
             Branco(ident) ? TabelaEdicao.fieldByName(QStringLiteral("NOMECAD")).value() : ident->value());
    Tributos->NovoFornecedor();
}

// Fills the COB and ENT address columns from the registration, each group by itself. One filled
// column keeps its group untouched: with "12" in NUMCOB nothing is copied to COB, while a blank
// ENT group is still filled.
void TEdicaoCadastro::PreencherEnderecosDoCliente()
{
    const auto preencher = [this](const QString &sufixo) {
        const QStringList proprias{QStringLiteral("END"), QStringLiteral("NUM"), QStringLiteral("COMP"), QStringLiteral("BAIRRO"),
                                   QStringLiteral("CIDADE"), QStringLiteral("ESTADO"), QStringLiteral("CEP"), QStringLiteral("FONE")};
        for (const QString &p : proprias)
            if (!Branco(qryCliente.findField(p + sufixo)))
                return;
        if (!qryCliente.isEditing())
            qryCliente.edit();
        const auto copiar = [this, &sufixo](const QString &destino, const QString &origem) {
            Atribuir(qryCliente, destino + sufixo, TabelaEdicao.fieldByName(origem).value());
        };
        copiar(QStringLiteral("END"), QStringLiteral("ENDERECO"));
        copiar(QStringLiteral("NUM"), QStringLiteral("NUMERO"));
        copiar(QStringLiteral("COMP"), QStringLiteral("COMPLEMENTO"));
        copiar(QStringLiteral("BAIRRO"), QStringLiteral("BAIRRO"));
        // The state goes first: a change of state clears the city.
        copiar(QStringLiteral("ESTADO"), QStringLiteral("ESTADO"));
        // A blank CIDADE is not written at all, so the column stays as the change of state left
        // it.
        if (!TabelaEdicao.fieldByName(QStringLiteral("CIDADE")).asString().isEmpty())
            copiar(QStringLiteral("CIDADE"), QStringLiteral("CIDADE"));
        copiar(QStringLiteral("FONE"), QStringLiteral("TELEFONE"));
        copiar(QStringLiteral("CEP"), QStringLiteral("CEP"));
    };
    if (!qryCliente.isActive() || !TabelaEdicao.isActive())
        return;
    preencher(QStringLiteral("COB"));
    preencher(QStringLiteral("ENT"));
}

void TEdicaoCadastro::pgcCadastroChange()
{
    QWidget *atual = pgcCadastro->currentWidget();
    if (atual == tbsAluno && qryAluno.isActive() && TabelaEdicao.isActive()) {
        const QStringList proprias{QStringLiteral("Logradouro"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                                   QStringLiteral("Residencial"), QStringLiteral("Estado"), QStringLiteral("Cep")};
        bool vazio = true;
        // All six columns must be blank before anything is copied; a single filled one keeps the
        // student's own address whole.
        for (const QString &p : proprias)
            vazio = vazio && Branco(qryAluno.findField(p));
        if (vazio) {
            if (!qryAluno.isEditing())
                qryAluno.edit();
            const std::pair<const char *, const char *> copias[] = {{"Logradouro", "ENDERECO"}, {"Bairro", "BAIRRO"},
                                                                    {"Cidade", "CIDADE"},       {"Residencial", "TELEFONE"},
                                                                    {"Estado", "ESTADO"},       {"Cep", "CEP"}};
            for (const auto &[destino, origem] : copias)
                Atribuir(qryAluno, QString::fromUtf8(destino), TabelaEdicao.fieldByName(QString::fromUtf8(origem)).value());
        }
    } else if (atual == tbsCliente && qryCliente.isActive()) {
        if (PrimeiraVisitaCliente) {
            pgcCliente->setCurrentWidget(tbsClientePadroes);
            pgcCliente->setCurrentWidget(tbsClientePrincipal);
            PrimeiraVisitaCliente = false;
        }
        // Without a client row there is nothing to fill, but Tributos is still told that the tab
        // is shown.
        if (!qryCliente.isEmpty())
            PreencherEnderecosDoCliente();
        Tributos->ClienteMostrado();
    }
}

void TEdicaoCadastro::AoGravarRegistro()
{
    // The employee's new token is enciphered into its row before the rows are posted.
    MalaDireta->AoGravarRegistro();
    // Only rows in the insert state are posted by this loop; one being edited is passed over.
    for (db::Dataset *d : {&qryFuncionario, &qryCliente, &qryFornecedor, &qryAutonomo, &qryAluno, &qryVendedor, &qryMotorista,
                           &qryTransportadora, &qryDesigner})
        if (d->isActive() && d->state() == db::DatasetState::Insert)
            d->post();
    // Comes after the loop, so a new supplier row is already posted and can be edited again. Only
    // "S" in the registration gives "S"; blank or any other value gives "N". With the supplier tab
    // hidden the row is left alone.
    if (qryFornecedor.isActive() && !qryFornecedor.isEmpty() && GuiaVisivel(tbsFornecedor)) {
        qryFornecedor.edit();
        const bool produtor = TabelaEdicao.fieldByName(QStringLiteral("eProdutorRural")).asString() == u"S";
        qryFornecedor.fieldByName(QStringLiteral("eProdutorRural")).setValue(produtor ? QStringLiteral("S") : QStringLiteral("N"));
        qryFornecedor.post();
    }
}
