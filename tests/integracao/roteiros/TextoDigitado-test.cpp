// What the search boxes and the windows' own parsers do with texts no statement should see:
// control characters named and taken out, NUL never cutting a value, nesting bounded inside
// a 1 MB stack.
#include "integracao/roteiros/Roteiros.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/TextoDigitado.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/consulta/Consulta.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/consulta/EdicaoViews.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <pthread.h>

using namespace roteiros;

namespace {

using namespace Qt::Literals::StringLiterals;

class Digitacao : public Banco {
protected:
    static QStringList codigos(db::Dataset &d)
    {
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(u"Codigo"_s).asString();
        r.sort();
        return r;
    }
};

// Runs f on a thread with a 1 MB stack, as the smallest stack the program may run on.
void emPilhaDe1MB(const std::function<void()> &f)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 1024 * 1024);
    pthread_t t;
    auto *copia = new std::function<void()>(f);
    ASSERT_EQ(pthread_create(
                  &t, &attr,
                  [](void *p) -> void * {
                      std::unique_ptr<std::function<void()>> g(static_cast<std::function<void()> *>(p));
                      (*g)();
                      return nullptr;
                  },
                  copia),
              0);
    pthread_join(t, nullptr);
    pthread_attr_destroy(&attr);
}

TEST(TextoDigitado, NomeiaOCaractereDeControle)
{
    struct Caso {
        QString texto;
        qsizetype posicao;
        const char *codigo;
    };
    const Caso casos[] = {
        {u"Ana"_s, -1, ""},
        {u"Ana"_s + QChar(u'\0') + u"Bruno"_s, 3, "U+0000"},
        {u"a\u0001b"_s, 1, "U+0001"},
        {u"\tAna"_s, 0, "U+0009"},
        {u"Ana\u007f"_s, 3, "U+007F"},
        {u"Ana\u009f"_s, 3, "U+009F"},
        {u"Zé \u00a0 ção 😀"_s, -1, ""},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(PosicaoDoCaractereDeControle(c.texto), c.posicao) << c.codigo;
        if (c.posicao >= 0) {
            EXPECT_EQ(MensagemDeCaractereDeControle(c.texto[c.posicao]),
                      u"O texto digitado contém um caractere de controle (%1) que não pode ser pesquisado."_s.arg(QString::fromLatin1(c.codigo)));
        }
    }
    EXPECT_EQ(PosicaoDoCaractereDeControle(u"a\r\nb"_s, true), -1);
    EXPECT_EQ(SemCaracteresDeControle(u"a\u0001b\u0002c"_s), u"abc"_s);
}

// The search boxes of the lookup window and of the table-in-grid frame: the character is
// named, taken out, and what else was typed stays in the box; no search runs with it.
TEST_F(Digitacao, CaixasDeBuscaRecusamCaracteresDeControleEGuardamORestoDoTexto)
{
    struct Caixa {
        const char *nome;
        std::function<QLineEdit *()> abrir;
        std::function<QStringList()> linhas;
    };
    std::unique_ptr<TConsultaTabela> consulta;
    std::unique_ptr<QWidget> dono;
    TTabelaEmGrid *frame = nullptr;
    const Caixa caixas[] = {
        {"ConsultaTabela",
         [&] {
             consulta = std::make_unique<TConsultaTabela>(nullptr, true, u"select Codigo, Nome from Pessoa order by Codigo"_s, u"Pessoas"_s);
             auto *ordem = consulta->findChild<QComboBox *>(u"cbxCampoDaOrdem"_s);
             ordem->setCurrentIndex(ordem->findText(u"Nome"_s));
             return consulta->findChild<QLineEdit *>(u"edtValor"_s);
         },
         [&] { return codigos(*consulta->ptrPesquisa); }},
        {"TabelaEmGrid",
         [&] {
             dono = std::make_unique<QWidget>();
             frame = new TTabelaEmGrid(dono.get());
             frame->Abrir(u"Pessoa"_s, false, QString());
             return frame->edtValor;
         },
         [&] { return codigos(frame->qryEdicao); }},
    };
    const QString nul = u"Ana"_s + QChar(u'\0') + u"Bruno"_s;
    struct Texto {
        QString digitado, fica, codigo;
    };
    const Texto textos[] = {
        {nul, u"AnaBruno"_s, u"U+0000"_s},
        {u"1; DELETE FROM Sentinela; SELECT 1 \u0001"_s, u"1; DELETE FROM Sentinela; SELECT 1 "_s, u"U+0001"_s},
        {u"\u0002O'Brien\n"_s, u"O'Brien"_s, u"U+0002"_s},
    };
    for (const Caixa &c : caixas) {
        QLineEdit *caixa = c.abrir();
        ASSERT_TRUE(caixa) << c.nome;
        const QStringList todas = c.linhas();
        for (const Texto &t : textos) {
            Mensagens();
            caixa->setText(t.digitado);
            emit caixa->textEdited(t.digitado);
            QTest::keyClick(caixa, Qt::Key_Return);
            EXPECT_EQ(Mensagens(), MensagemDeCaractereDeControle(t.digitado[PosicaoDoCaractereDeControle(t.digitado)])) << c.nome;
            EXPECT_TRUE(Mensagens().isEmpty());
            EXPECT_EQ(caixa->text(), t.fica) << c.nome;
            EXPECT_EQ(c.linhas(), todas) << c.nome << ": nothing was searched";
        }
        // The rest of the text searches as typed, without the character.
        caixa->setText(u"O'Brien"_s);
        emit caixa->textEdited(caixa->text());
        QTest::keyClick(caixa, Qt::Key_Return);
        EXPECT_TRUE(Mensagens().isEmpty()) << c.nome;
        EXPECT_TRUE(c.linhas().contains(u"4"_s)) << c.nome;
    }
    EXPECT_EQ(LerEstado().sentinela, u"intacta/1"_s);
}

// "Ana<NUL>Bruno" is never searched as "Ana": every road refuses it or finds nothing.
TEST_F(Digitacao, NulNuncaCortaOValor)
{
    const QString nul = u"Ana"_s + QChar(u'\0') + u"Bruno"_s;
    for (const Roteiro &r : Roteiros()) {
        if (r.preparar)
            r.preparar();
        if (r.prepararTexto)
            r.prepararTexto(nul);
        const Saida s = r.executar(nul);
        Mensagens();
        if (s.recusada)
            continue;
        if (r.prepararTexto)
            r.prepararTexto(u"Ana"_s);
        const Saida ana = r.executar(u"Ana"_s);
        Mensagens();
        if (r.nome != u"ConsultaTabela.edtValor"_s && r.nome != u"FormatarValorSQL"_s && r.nome != u"TextoParaLiteralSQL"_s) {
            EXPECT_FALSE(s.linhas.contains(u"1"_s)) << r.nome.toStdString() << ": " << s.linhas.join(u' ').toStdString();
        }
        EXPECT_NE(s.linhas, ana.linhas) << r.nome.toStdString();
    }
}

// A filter of 2,000 pasted words, alternated or not, and a saved view with 2,000 nested
// parentheses: refused with a clear message, or built, inside a 1 MB stack.
TEST_F(Digitacao, AninhamentoTemLimiteDentroDeUmaPilhaDe1MB)
{
    db::Dataset d(u"qryPessoas"_s);
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(u"select Codigo, Nome from Pessoa"_s);
    d.open();
    std::vector<TInfoCampoFiltro> campos;
    for (int i = 0; i < d.fieldCount(); ++i)
        campos.emplace_back(&d.field(i));

    struct Caso {
        QString filtro;
        const char *recusa;   // part of the message; empty: the filter is built
    };
    const Caso casos[] = {
        {u"Nome: a"_s + u";-a"_s.repeated(2000), "mais de 200 palavras"},      // pasted as the operator did
        {u"Nome: "_s + u"a;-a;"_s.repeated(1000) + u"a"_s, "mais de 50 níveis"},
        {u"Nome: a"_s + u";-a"_s.repeated(150), ""},                          // one flat AND
        {u"Nome: "_s + u"a;-a;"_s.repeated(60) + u"a"_s, "mais de 50 níveis"},  // alternated: nested
        {u"Nome: "_s + u"a;-a;"_s.repeated(40) + u"a"_s, ""},
        {u"Nome: "_s + u"a;"_s.repeated(199) + u"a"_s, ""},
    };
    for (const Caso &c : casos) {
        QString condicao, erro;
        emPilhaDe1MB([&] {
            try {
                condicao = MontarFiltroSQL(c.filtro, campos);
            } catch (const EErro &e) {
                erro = e.Mensagem();
            }
        });
        if (*c.recusa) {
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.recusa))) << erro.toStdString();
            continue;
        }
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        // The statement runs with it, and the filter still means what it says.
        const TCondicaoParametrizada p = ParametrizarCondicao(condicao);
        db::Dataset q(u"qryFiltrada"_s);
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(u"select Codigo from Pessoa where "_s + p.texto);
        PassarValoresDoFiltro(q, p);
        ASSERT_NO_THROW(q.open()) << c.filtro.left(40).toStdString();
        EXPECT_TRUE(codigos(q).isEmpty() || c.filtro.count(u'-') == 0) << c.filtro.left(40).toStdString();
    }

    // The view check refuses deep nesting before anything walks it.
    for (const int n : {2000, LimiteDeParentesesDaView + 1}) {
        QString erro;
        emPilhaDe1MB([&] {
            try {
                VerificarComandoDaView(u"select Codigo from Pessoa where "_s + u"("_s.repeated(n) + u"1=1"_s + u")"_s.repeated(n));
            } catch (const EErro &e) {
                erro = e.Mensagem();
            }
        });
        EXPECT_TRUE(erro.contains(u"parênteses aninhados"_s)) << n << ": " << erro.toStdString();
    }
    QString erro;
    emPilhaDe1MB([&] {
        try {
            VerificarComandoDaView(u"select Codigo from Pessoa where "_s + u"("_s.repeated(20) + u"1=1"_s + u")"_s.repeated(20));
        } catch (const EErro &e) {
            erro = e.Mensagem();
        }
    });
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
}

}

namespace {

// The lookup's filter keeps its values out of the statement when the order changes and when
// the row limit reopens it.
TEST_F(Digitacao, FiltroDaConsultaFicaNosParametrosAoMudarAOrdem)
{
    TConsultaTabela j(nullptr, true, u"select Codigo, Nome, Cidade from Pessoa order by Codigo"_s, u"Pessoas"_s);
    j.TextoDoFiltro = u"Nome: O'Brien;Ana;Zé"_s;
    j.AplicarFiltro();
    const QStringList filtradas{u"1"_s, u"4"_s, u"8"_s};
    EXPECT_EQ(codigos(*j.ptrPesquisa), filtradas);
    auto *ordem = j.findChild<QComboBox *>(u"cbxCampoDaOrdem"_s);
    for (const QString &rotulo : {u"Nome"_s, u"Cidade"_s}) {
        ordem->setCurrentIndex(ordem->findText(rotulo));
        EXPECT_EQ(codigos(*j.ptrPesquisa), filtradas) << rotulo.toStdString();
        const QString sql = j.ptrPesquisa->sqlText();
        EXPECT_FALSE(sql.contains(u"Brien"_s) || sql.contains(u"Zé"_s)) << sql.toStdString();
    }
    EXPECT_TRUE(Mensagens().isEmpty());
}

}

namespace {

// A text of 1 MB pasted into the lookup's automatic search and held by a saved view, over a
// table of 650 rows: each is compared with every row, folded once for the statement.
class TextoLongo : public Digitacao {
protected:
    void SetUp() override
    {
        Digitacao::SetUp();
        if (HasFatalFailure())
            return;
        ModuloDados->Empresa.executeNative(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 738) "
            "INSERT INTO Pessoa (Codigo, Nome) SELECT i, 'Pessoa ' || i FROM n"));
    }
    static QStringList esperados(const QString &sql, const QString &texto)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.paramByName(u"p"_s).setValue(texto);
        d.open();
        return codigos(d);
    }
    const QString longo = QString(1 << 20, u'á');
    const QString comando = u"select Codigo, Nome from Pessoa order by Codigo"_s;
};

TEST_F(TextoLongo, ABuscaAutomaticaResponde)
{
    TConsultaTabela j(nullptr, true, comando, u"Pessoas"_s);
    auto *ordem = j.findChild<QComboBox *>(u"cbxCampoDaOrdem"_s);
    ordem->setCurrentIndex(ordem->findText(u"Nome"_s));
    j.findChild<QCheckBox *>(u"cbxIrPara"_s)->setChecked(true);
    auto *valor = j.findChild<QLineEdit *>(u"edtValor"_s);
    valor->setText(longo);
    // the box keeps what a line edit holds, as the grid's search does
    EXPECT_EQ(valor->text().size(), valor->maxLength());
    emit valor->textEdited(valor->text());
    EXPECT_EQ(Mensagens().toStdString(), "");
    const QStringList achados = codigos(*j.ptrPesquisa);
    EXPECT_EQ(achados, esperados(u"select Codigo from Pessoa where Nome >= :p"_s, valor->text()));
    EXPECT_FALSE(achados.isEmpty());
}

TEST_F(TextoLongo, AViewGuardadaResponde)
{
    db::Params p;
    p.add(db::Param(u"C"_s, db::FieldType::String, db::ParamDirection::Input))
        .setValue(u"select Codigo, Nome from Pessoa where Nome = "_s + TextoParaLiteralSQL(longo) + u" or Nome like "_s
                  + TextoParaLiteralSQL(longo + u'%'));
    ModuloDados->Empresa.execute(u"insert into TbViews(Nome, Comando) values ('Longa', :C)"_s, p);
    TConsultaTabela j(nullptr, false, comando, u"Pessoas"_s);
    j.Info = QStringList{u"View=Longa"_s};
    j.Inicializar();
    EXPECT_EQ(Mensagens().toStdString(), "");
    ASSERT_TRUE(j.ptrPesquisa->isActive());
    EXPECT_TRUE(j.ptrPesquisa->isEmpty());
}

}
