// The story's pages, told in English and lettered one character a cell on the
// pre-rendered pages of region 'J' (the same text on both): per fighter and
// part (episodes 1..8, mid, end) the pages with their speaker (a fighter
// number, STORY_NARRATION for none). An episode has its pre-round pages and
// one post-match page; a sequence its pages in the groups of demoMessage.
// Lines are split by '|': at most three, the first at most 24 cells less the
// speaker's name plate and one, the others 24. Constexpr data: the generator
// letters the page images from it.
#pragma once

#include <cstdint>

struct STORY_PAGE {
    int8_t speaker;
    const char* text;
};
// A slice of storyPages: the parts follow each other without gaps, so each start is found by
// adding up the counts before it. {38, 2, 1, 0} is pages 38 and 39 before the round and 40 after
// it; the ending {22, 4, 5, 3} is 22 to 25, 26 to 30 and 31 to 33. Test first for -1 before using
// it as an index. A count may be 0, as in {424, 0, 1, 0}, an episode with nothing before the
// round, where page 424 is the post-match one.
struct STORY_LIST {
    int16_t first;   // index of the first page in storyPages, -1 for no list
    int8_t pre;      // episode: pre-round pages; sequence: pages of group 0
    int8_t post;     // episode: post-match pages; sequence: pages of group 1
    int8_t third;    // sequence: pages of group 2
};
// Lies outside the fighter numbers 0 to 12, so code that uses speaker as an index for a name or
// plate has to test for it first. The pages below write -1 directly, not this name, so changing
// the value here would leave them behind.
inline constexpr int8_t STORY_NARRATION = -1;

// All pages in one flat run, in the order of storyLists: by fighter, then episodes, mid and end.
// Only storyLists marks where a list begins and ends, so a page added or removed shifts first in
// every later list. One more page in Ravo's ending, for example, changes a count in {22, 4, 5, 3}
// and moves Solen's first list from 34 to 35, and so on to the end. Changed wording also needs the
// page images lettered again, or the two tellings differ. Pages 384 and 495 are the time-skip
// captions and count as pages of their first group.
inline constexpr STORY_PAGE storyPages[] = {
    // Ravo, episode 1
    {0, "..."},
    {0, "..."},
    // Ravo, episode 2
    {0, "..."},
    {0, "..."},
    // Ravo, episode 3
    {0, "..."},
    {0, "..."},
    // Ravo, episode 4
    {0, "..."},
    {0, "..."},
    // Ravo, episode 5
    {0, "..."},
    {0, "..."},
    // Ravo, episode 6
    {0, "..."},
    {0, "..."},
    // Ravo, episode 7
    {0, "..."},
    {0, "..."},
    // Ravo, episode 8
    {0, "..."},
    {0, "..."},
    // Ravo, mid
    {-1, "Night fell over the road|of the Surge."},
    {-1, "Ravo stopped to rest by|a dying fire."},
    {-1, "The sky hummed with the|Surge's power."},
    {0, "Why do I keep going?"},
    {0, "Because of my past."},
    {0, "Whatever waits|there, I'll face it."},
    // Ravo, end
    {-1, "The last fight was over."},
    {-1, "The Surge's roar fell to|a whisper."},
    {-1, "Ravo stood alone in the|ruined hall."},
    {-1, "Lightning split the sky|above the tower."},
    {0, "It is finished."},
    {0, "I found my past."},
    {-1, "The wind carried the|dust away."},
    {-1, "Far below, the city|woke."},
    {-1, "People came out into the|morning light."},
    {-1, "Ravo walked on, toward|the sunrise."},
    {-1, "The road of the Surge|was quiet at last."},
    {-1, "The end."},
    // Solen, episode 1
    {9, "You never saw me."},
    {1, "The Vey sent me to|bring back what was|stolen from the vault."},
    {1, "Then let's begin."},
    {1, "One step closer to|the stone."},
    // Solen, episode 2
    {6, "Confess, and I may|be gentle."},
    {1, "Words won't save|either of us."},
    {1, "Stay frozen a while."},
    // Solen, episode 3
    {5, "Please just leave|me alone."},
    {1, "The Order's orders|are all I need."},
    {1, "We'll see."},
    {1, "The Order thanks you|for your silence."},
    // Solen, episode 4
    {3, "Child, this road ends|in sorrow."},
    {1, "Somewhere on this|road is the thief with|the Surge stone."},
    {1, "Come on, then."},
    {1, "The trail is warm."},
    // Solen, episode 5
    {4, "I've broken stronger|than you."},
    {1, "I hunt a man of fire|who burned our hall."},
    {1, "So be it."},
    {1, "Your fire was weak."},
    // Solen, episode 6
    {2, "Don't hold back on|my account!"},
    {1, "Stand aside, or|freeze where you stand."},
    {1, "I won't lose here."},
    {1, "Nearly there."},
    // Solen, episode 7
    {7, "I knew you'd come at|exactly this moment."},
    {1, "My blade is the|Vey's last word."},
    {1, "Enough talk."},
    {1, "The thief is next."},
    // Solen, mid
    {-1, "Night fell over the road|of the Surge."},
    {-1, "Solen stopped to rest by|a dying fire."},
    {-1, "The sky hummed with the|Surge's power."},
    {-1, "Far away, the black|tower's lights burned."},
    {-1, "The last opponents were|still ahead."},
    {1, "Why do I keep going?"},
    {1, "Because of the|thief."},
    {1, "Whatever waits|there, I'll face it."},
    // Solen, end
    {-1, "The last fight was over."},
    {-1, "The Surge's roar fell to|a whisper."},
    {1, "It is finished."},
    {-1, "Solen walked on, toward|the sunrise."},
    {-1, "The road of the Surge|was quiet at last."},
    // Dorak, episode 1
    {5, "I can hear you|coming a mile away."},
    {2, "I came to be the|strongest there is."},
    {2, "Words won't save|either of us."},
    {2, "Yes! Who's next?"},
    // Dorak, episode 2
    {6, "Confess, and I may|be gentle."},
    {2, "My plasma wants a|real opponent."},
    {2, "We'll see."},
    {2, "Ha! That was great!"},
    // Dorak, episode 3
    {4, "Weight. Pressure.|Defeat."},
    {2, "Everyone says the|Surge tournament is|where legends start."},
    {2, "Come on, then."},
    {2, "I'm getting|stronger."},
    // Dorak, episode 4
    {12, "I see you clearly."},
    {2, "So be it."},
    {2, "Another one down!"},
    // Dorak, episode 5
    {11, "Want to see how deep|the water goes?"},
    {2, "Show me what you've|got. All of it!"},
    {2, "I won't lose here."},
    {2, "Not bad. But I'm|better."},
    // Dorak, episode 6
    {1, "Turn back while your|blood still flows."},
    {2, "One more win and|they'll know my name."},
    {1, "Dorak. Your plasma|won't help you here."},
    {2, "Enough talk."},
    {2, "Almost at the top!"},
    // Dorak, episode 7
    {10, "Ooh, a new sound!|Let's play!"},
    {2, "The top is close. I|can feel it."},
    {2, "Then let's begin."},
    {2, "That's how it's|done."},
    // Dorak, mid
    {-1, "Night fell over the road|of the Surge."},
    {-1, "Dorak stopped to rest by|a dying fire."},
    {-1, "The sky hummed with the|Surge's power."},
    {-1, "Far away, the black|tower's lights burned."},
    {-1, "The last opponents were|still ahead."},
    {2, "Why do I keep going?"},
    {2, "Because of the top."},
    {2, "Whatever waits|there, I'll face it."},
    {-1, "Dawn came cold and|clear."},
    {-1, "Dorak stood and walked|on."},
    {-1, "The road narrowed toward|the tower."},
    // Dorak, end
    {-1, "The last fight was over."},
    {-1, "The Surge's roar fell to|a whisper."},
    {-1, "Dorak stood alone in the|ruined hall."},
    {2, "It is finished."},
    {2, "I found the top."},
    {-1, "The wind carried the|dust away."},
    {-1, "Far below, the city|woke."},
    {-1, "Dorak walked on, toward|the sunrise."},
    {-1, "The road of the Surge|was quiet at last."},
    {-1, "The end."},
    // Tamuron, episode 1
    {12, "I see you clearly."},
    {3, "The Surge wakes.|Someone must put it back|to sleep."},
    {3, "We'll see."},
    {3, "Rest now, friend."},
    // Tamuron, episode 2
    {11, "Want to see how deep|the water goes?"},
    {3, "Come on, then."},
    {3, "The seal holds. For|now."},
    // Tamuron, episode 3
    {6, "Every sinner says|they have a reason."},
    {3, "So be it."},
    {3, "I am sorry for your|pain."},
    // Tamuron, episode 4
    {2, "Finally, someone|worth a fight!"},
    {3, "Every fight on this|road weakens the seal."},
    {3, "I won't lose here."},
    {3, "The bell tolls on."},
    // Tamuron, episode 5
    {4, "I've broken stronger|than you."},
    {3, "Forgive me. I cannot|stop for you."},
    {3, "Enough talk."},
    {3, "Walk in peace."},
    // Tamuron, episode 6
    {1, "Turn back while your|blood still flows."},
    {3, "Then let's begin."},
    {3, "The tower is near."},
    // Tamuron, episode 7
    {9, "You never saw me."},
    {3, "Peace comes after the|last bell rings."},
    {3, "Words won't save|either of us."},
    {3, "One more step."},
    // Tamuron, mid
    {-1, "Night fell over the road|of the Surge."},
    {-1, "Tamuron stopped to rest|by a dying fire."},
    {-1, "The sky hummed with the|Surge's power."},
    {-1, "Far away, the black|tower's lights burned."},
    {-1, "The last opponents were|still ahead."},
    {3, "Why do I keep going?"},
    {3, "Because of the tower."},
    {3, "Whatever waits there,|I'll face it."},
    // Tamuron, end
    {-1, "The last fight was over."},
    {-1, "The Surge's roar fell to|a whisper."},
    {-1, "Tamuron stood alone in|the ruined hall."},
    {-1, "Lightning split the sky|above the tower."},
    {3, "It is finished."},
    {3, "I found the tower."},
    {-1, "The wind carried the|dust away."},
    {-1, "Tamuron walked on,|toward the sunrise."},
    {-1, "The road of the Surge|was quiet at last."},
    // Vorlash, episode 1
    {3, "Child, this road ends|in sorrow."},
    {4, "Come on, then."},
    {4, "Stay down."},
    // Vorlash, episode 2
    {5, "Your thoughts are|so loud."},
    {4, "So be it."},
    {4, "Gravity always wins."},
    // Vorlash, episode 3
    {10, "Don't worry, I'll|play softly. Maybe."},
    {4, "They want me back in|the uniform. No."},
    {4, "I won't lose here."},
    {4, "Tell them I'm not|coming back."},
    // Vorlash, episode 4
    {2, "Finally, someone|worth a fight!"},
    {4, "I am looking for the|man who gave orders at|Vaskel Gate."},
    {2, "Vorlash. Your|gravity won't help you|here."},
    {4, "Enough talk."},
    {4, "Getting closer."},
    // Vorlash, episode 5
    {8, "My arm has nine|settings. All hurt."},
    {4, "I fight so my unit|did not die for nothing."},
    {4, "Then let's begin."},
    {4, "That's for Vaskel|Gate."},
    // Vorlash, episode 6
    {12, "Let the light|decide."},
    {4, "Heavy words. Heavier|fists."},
    {4, "Words won't save|either of us."},
    {4, "Heavy going."},
    // Vorlash, episode 7
    {1, "Halt. The Vey guard|this road."},
    {4, "Step off the road,|or fall on it."},
    {4, "We'll see."},
    {4, "No more orders."},
    // Vorlash, mid
    {-1, "Night fell over the road|of the Surge."},
    {-1, "Vorlash stopped to rest|by a dying fire."},
    {-1, "The sky hummed with the|Surge's power."},
    {4, "Why do I keep going?"},
    {4, "Because of Vaskel|Gate."},
    {4, "Whatever waits|there, I'll face it."},
    {-1, "Dawn came cold and|clear."},
    // Vorlash, end
    {-1, "The last fight was over."},
    {-1, "The Surge's roar fell to|a whisper."},
    {4, "It is finished."},
    {-1, "Vorlash walked on,|toward the sunrise."},
    // Lirel, episode 1
    {4, "You stand in my way."},
    {5, "I ran from the|Vey labs. I'm not going|back."},
    {5, "So be it."},
    {5, "Sorry. You left|me no choice."},
    // Lirel, episode 2
    {12, "Your shadow is long|today."},
    {5, "I can hear what|you think. Don't."},
    {12, "Lirel. Your mind|won't help you here."},
    {5, "I won't lose|here."},
    {5, "I'm not a|subject."},
    // Lirel, episode 3
    {9, "One step more and you|fall."},
    {5, "They call me|subject five. My name is|Lirel."},
    {5, "Enough talk."},
    {5, "Don't follow me."},
    // Lirel, episode 4
    {8, "Hold still. I'm|calibrating."},
    {5, "Somebody in the|Vey knows who I was."},
    {5, "Then let's begin."},
    {5, "I saw something|in your mind. A name."},
    // Lirel, episode 5
    {11, "Want to see how deep|the water goes?"},
    {5, "I only want to go|home. Wherever that is."},
    {5, "Words won't save|either of us."},
    {5, "I'm getting|closer."},
    // Lirel, episode 6
    {6, "Every sinner says|they have a reason."},
    {5, "Don't make me|push into your mind."},
    {5, "We'll see."},
    {5, "I won't stop now."},
    // Lirel, episode 7
    {7, "I knew you'd come at|exactly this moment."},
    {5, "I'm stronger than|they wrote in their|files."},
    {7, "Lirel. Your mind|won't help you here."},
    {5, "They call me|subject five. My name is|Lirel."},
    {7, "Your time is up."},
    {5, "Come on, then."},
    {5, "Someone is|waiting."},
    // Lirel, episode 8
    {1, "So you reached the|end of the road, Lirel."},
    {5, "I'm stronger than|they wrote in their|files."},
    {5, "So be it."},
    {5, "Sorry. You left|me no choice."},
    // Lirel, mid
    {-1, "Night fell over the road|of the Surge."},
    {-1, "Lirel stopped to rest by|a dying fire."},
    {-1, "The sky hummed with the|Surge's power."},
    {-1, "Far away, the black|tower's lights burned."},
    {-1, "The last opponents were|still ahead."},
    {5, "Why do I keep|going?"},
    {5, "Because of home."},
    {5, "Whatever waits|there, I'll face it."},
    {-1, "Dawn came cold and|clear."},
    // Lirel, end
    {-1, "The last fight was over."},
    {-1, "The Surge's roar fell to|a whisper."},
    {-1, "Lirel stood alone in the|ruined hall."},
    {-1, "Lightning split the sky|above the tower."},
    {-1, "The black stone cracked|in two."},
    {-1, "Light poured out of the|broken tower."},
    {5, "It is finished."},
    {5, "I found home."},
    {-1, "The wind carried the|dust away."},
    {-1, "Far below, the city|woke."},
    {-1, "Lirel walked on, toward|the sunrise."},
    {-1, "The road of the Surge|was quiet at last."},
    {-1, "The end."},
    // Ondrei, episode 1
    {11, "The current runs|against you."},
    {6, "The light chose me.|I did not ask."},
    {6, "I won't lose here."},
    {6, "Be at peace."},
    // Ondrei, episode 2
    {8, "My arm has nine|settings. All hurt."},
    {6, "Enough talk."},
    {6, "May you find light."},
    // Ondrei, episode 3
    {12, "Let the light|decide."},
    {6, "A shadow walks with|my face. I must find it."},
    {6, "Then let's begin."},
    {6, "Judgement is done."},
    // Ondrei, episode 4
    {10, "Ooh, a new sound!|Let's play!"},
    {6, "The Vey's saints|have gone quiet."},
    {10, "Ondrei. Your holy|light won't help you|here."},
    {6, "Words won't save|either of us."},
    {6, "The shadow grows|nearer."},
    // Ondrei, episode 5
    {1, "Cold steel, cold|judgement."},
    {6, "Holy light does not|burn the just."},
    {6, "We'll see."},
    {6, "Go, and sin less."},
    // Ondrei, episode 6
    {5, "Please just leave|me alone."},
    {6, "Kneel, or stand and|be judged."},
    {5, "Ondrei. Your holy|light won't help you|here."},
    {6, "Come on, then."},
    {6, "My other self|calls."},
    // Ondrei, episode 7
    {7, "I knew you'd come at|exactly this moment."},
    {6, "My other self waits|at the end."},
    {7, "Ondrei. Your holy|light won't help you|here."},
    {6, "A shadow walks with|my face. I must find it."},
    {6, "So be it."},
    {6, "Amen."},
    // Ondrei, episode 8
    {6, "So you reached the|end of the road, Ondrei."},
    {6, "My other self waits|at the end."},
    {6, "Confess, and I may|be gentle."},
    {6, "This is where it|all ends."},
    {6, "Then show me your|holy light."},
    {6, "I won't lose here."},
    {6, "Be at peace."},
    // Ondrei, mid
    {-1, "Night fell over the road|of the Surge."},
    {-1, "Ondrei stopped to rest|by a dying fire."},
    {6, "Why do I keep|going?"},
    {6, "Because of my|shadow."},
    {6, "Whatever waits|there, I'll face it."},
    // Ondrei, end
    {-1, "The last fight was over."},
    {-1, "The Surge's roar fell to|a whisper."},
    {6, "It is finished."},
    {6, "I found my shadow."},
    // Zhal, episode 1
    {11, "The current runs|against you."},
    {7, "Time is a weapon. I|carry it well."},
    {7, "Enough talk."},
    {7, "As I foresaw."},
    // Zhal, episode 2
    {2, "Hey! You look|strong. Let's go!"},
    {7, "The army's orders|are my orders."},
    {7, "Then let's begin."},
    {7, "Your time is over."},
    // Zhal, episode 3
    {12, "Let the light|decide."},
    {7, "Words won't save|either of us."},
    {7, "Precisely on|schedule."},
    // Zhal, episode 4
    {6, "The light sees you."},
    {7, "Every second you|waste is mine."},
    {7, "We'll see."},
    {7, "Tick. Tock."},
    // Zhal, episode 5
    {5, "Your thoughts are|so loud."},
    {7, "The Surge opens a|door. I will hold the|key."},
    {7, "Come on, then."},
    {7, "The door opens|wider."},
    // Zhal, episode 6
    {8, "Nothing personal.|Just field work."},
    {7, "So be it."},
    {7, "Nothing changes my|timeline."},
    // Zhal, episode 7
    {9, "You never saw me."},
    {7, "The Vey knight is|the last piece."},
    {7, "I won't lose here."},
    {7, "Next."},
    // Zhal, mid
    {-1, "Night fell over the road|of the Surge."},
    {-1, "Zhal stopped to rest by|a dying fire."},
    {-1, "The sky hummed with the|Surge's power."},
    {7, "Why do I keep going?"},
    {7, "Because of the door."},
    {7, "Whatever waits|there, I'll face it."},
    {-1, "Dawn came cold and|clear."},
    // Zhal, end
    {-1, "The last fight was over."},
    {-1, "The Surge's roar fell to|a whisper."},
    {-1, "Zhal stood alone in the|ruined hall."},
    {7, "It is finished."},
    {7, "I found the door."},
    {-1, "The wind carried the|dust away."},
    {-1, "Zhal walked on, toward|the sunrise."},
    {-1, "The road of the Surge|was quiet at last."},
    // Brond, episode 1
    {9, "You never saw me."},
    {8, "My arm is steel and|my head is cold."},
    {9, "Brond. Your steel|won't help you here."},
    {8, "Then let's begin."},
    {8, "Test complete."},
    // Brond, episode 2
    {4, "I've broken stronger|than you."},
    {8, "The army built me. I|rebuilt myself."},
    {8, "Words won't save|either of us."},
    {8, "Arm performance:|good."},
    // Brond, episode 3
    {6, "Every sinner says|they have a reason."},
    {8, "I test the new arm.|You are the test."},
    {8, "We'll see."},
    {8, "You need repairs."},
    // Brond, episode 4
    {5, "I can hear you|coming a mile away."},
    {8, "Gears don't lie.|People do."},
    {8, "Come on, then."},
    {8, "Nothing broke. On my|side."},
    // Brond, episode 5
    {7, "Your time is up."},
    {8, "The engine runs hot.|Let's see you keep up."},
    {7, "Brond. Your steel|won't help you here."},
    {8, "So be it."},
    {8, "Noted. Filed."},
    // Brond, episode 6
    {11, "Be like water. Or be|washed away."},
    {8, "I'm checking every|bolt of you."},
    {11, "Brond. Your steel|won't help you here."},
    {8, "I won't lose here."},
    {8, "Recalibrating."},
    // Brond, episode 7
    {12, "I see you clearly."},
    {8, "The Vey knight has|parts I need."},
    {8, "Enough talk."},
    {8, "Data recorded."},
    // Brond, mid
    {-1, "Night fell over the road|of the Surge."},
    {-1, "Brond stopped to rest by|a dying fire."},
    {8, "Why do I keep going?"},
    {8, "Because of the core."},
    // Brond, end
    {-1, "ONE YEAR"},
    {-1, "The last fight was over."},
    {-1, "The Surge's roar fell to|a whisper."},
    {-1, "Brond stood alone in the|ruined hall."},
    {-1, "Lightning split the sky|above the tower."},
    {-1, "The black stone cracked|in two."},
    {-1, "Light poured out of the|broken tower."},
    {8, "It is finished."},
    {8, "I found the core."},
    {-1, "The wind carried the|dust away."},
    {-1, "Far below, the city|woke."},
    {-1, "People came out into the|morning light."},
    {-1, "No one knew who had|saved them."},
    {-1, "Brond walked on, toward|the sunrise."},
    {-1, "The road of the Surge|was quiet at last."},
    {-1, "The end."},
    // Ikarumi, episode 1
    {8, "Hold still. I'm|calibrating."},
    {9, "Words won't save|either of us."},
    {9, "Silence."},
    // Ikarumi, episode 2
    {10, "Can you keep the|rhythm?"},
    {9, "My target is on this|road. You are not my|target. Yet."},
    {9, "We'll see."},
    {9, "You never saw me."},
    // Ikarumi, episode 3
    {2, "Don't hold back on|my account!"},
    {9, "The army paid for a|shadow."},
    {9, "Come on, then."},
    {9, "Sleep well."},
    // Ikarumi, episode 4
    {3, "Child, this road ends|in sorrow."},
    {9, "I do not miss."},
    {9, "So be it."},
    {9, "Target closer."},
    // Ikarumi, episode 5
    {12, "Your shadow is long|today."},
    {9, "Look behind you. No,|the other way."},
    {12, "Ikarumi. Your|darkness won't help you|here."},
    {9, "I won't lose here."},
    {9, "Gone."},
    // Ikarumi, episode 6
    {11, "Be like water. Or be|washed away."},
    {9, "The general thinks he|owns me. He is wrong."},
    {9, "Enough talk."},
    {9, "One more shadow."},
    // Ikarumi, episode 7
    {9, "The general's guard|is down. Now the general|himself."},
    // Ikarumi, episode 8
    {7, "So you reached the|end of the road,|Ikarumi."},
    {9, "Night always comes."},
    {7, "Your time is up."},
    {9, "Words won't save|either of us."},
    {9, "Silence."},
    // Ikarumi, mid
    {-1, "Night fell over the road|of the Surge."},
    {-1, "Ikarumi stopped to rest|by a dying fire."},
    {-1, "The sky hummed with the|Surge's power."},
    {-1, "Far away, the black|tower's lights burned."},
    {9, "Why do I keep going?"},
    {9, "Because of my target."},
    {9, "Whatever waits there,|I'll face it."},
    {-1, "Dawn came cold and|clear."},
    // Ikarumi, end
    {-1, "The last fight was over."},
    {-1, "The Surge's roar fell to|a whisper."},
    {9, "It is finished."},
    {-1, "Ikarumi walked on,|toward the sunrise."},
    {-1, "The road of the Surge|was quiet at last."},
    {-1, "The end."},
    // Nessa, episode 1
    {6, "The light sees you."},
    {10, "I'm looking for the|song my mother sang."},
    {10, "We'll see."},
    {10, "That was a nice|melody!"},
    // Nessa, episode 2
    {3, "My spirit has seen a|hundred like you."},
    {10, "Every fighter has a|sound. Let me hear|yours!"},
    {3, "Nessa. Your sound|won't help you here."},
    {10, "Come on, then."},
    {10, "Thanks for the song!"},
    // Nessa, episode 3
    {8, "Nothing personal.|Just field work."},
    {10, "Music is stronger|than you'd think."},
    {8, "Nessa. Your sound|won't help you here."},
    {10, "So be it."},
    {10, "Your sound was|interesting."},
    // Nessa, episode 4
    {12, "I see you clearly."},
    {10, "My harp and I travel|light."},
    {12, "Nessa. Your sound|won't help you here."},
    {10, "One more verse and|I'm done."},
    {10, "I won't lose here."},
    {10, "I'm learning so|much."},
    // Nessa, episode 5
    {11, "Want to see how deep|the water goes?"},
    {10, "Don't plug your|ears. It's rude."},
    {10, "Enough talk."},
    {10, "La la la! I won!"},
    // Nessa, episode 6
    {1, "Turn back while your|blood still flows."},
    {10, "The Surge hums. I|want to know its melody."},
    {1, "Nessa. Your sound|won't help you here."},
    {10, "Every fighter has a|sound. Let me hear|yours!"},
    {10, "Then let's begin."},
    {10, "The song is close."},
    // Nessa, episode 7
    {2, "Finally, someone|worth a fight!"},
    {10, "One more verse and|I'm done."},
    {2, "Nessa. Your sound|won't help you here."},
    {10, "Words won't save|either of us."},
    {10, "Encore? No? Okay."},
    // Nessa, episode 8
    {7, "So you reached the|end of the road, Nessa."},
    {10, "One more verse and|I'm done."},
    {10, "We'll see."},
    {10, "That was a nice|melody!"},
    // Nessa, mid
    {-1, "Night fell over the road|of the Surge."},
    {-1, "Nessa stopped to rest by|a dying fire."},
    {-1, "The sky hummed with the|Surge's power."},
    {-1, "Far away, the black|tower's lights burned."},
    {-1, "The last opponents were|still ahead."},
    {-1, "Behind, the beaten road|was quiet."},
    {10, "Why do I keep going?"},
    {10, "Because of the song."},
    {10, "Whatever waits|there, I'll face it."},
    {-1, "Dawn came cold and|clear."},
    {-1, "Nessa stood and walked|on."},
    {-1, "The road narrowed toward|the tower."},
    // Nessa, end
    {-1, "YEARS ON"},
    {-1, "The last fight was over."},
    {-1, "The Surge's roar fell to|a whisper."},
    {-1, "Nessa stood alone in the|ruined hall."},
    {10, "It is finished."},
    {10, "I found the song."},
    {-1, "Nessa walked on, toward|the sunrise."},
    {-1, "The road of the Surge|was quiet at last."},
    // Fenro, episode 1
    {2, "Finally, someone|worth a fight!"},
    {11, "The river brought me|here. I follow it."},
    {11, "Come on, then."},
    {11, "The river flows on."},
    // Fenro, episode 2
    {3, "My spirit has seen a|hundred like you."},
    {11, "Water wears down|stone. And you."},
    {11, "So be it."},
    {11, "Washed clean."},
    // Fenro, episode 3
    {5, "Please just leave|me alone."},
    {11, "The Vey took my|village's spring."},
    {11, "I won't lose here."},
    {11, "Drink some water and|rest."},
    // Fenro, episode 4
    {6, "The light sees you."},
    {11, "Flow around me if|you can."},
    {11, "Enough talk."},
    {11, "The current is with|me."},
    // Fenro, episode 5
    {9, "Quiet. Listen to the|dark."},
    {11, "I fight for the ones|downstream."},
    {11, "Then let's begin."},
    {11, "Flowing onward."},
    // Fenro, episode 6
    {7, "I've already seen|this fight. You lose."},
    {11, "Words won't save|either of us."},
    {11, "The spring is near."},
    // Fenro, episode 7
    {4, "You stand in my way."},
    {11, "Even the ocean|starts as a drop."},
    {4, "Fenro. Your water|won't help you here."},
    {11, "We'll see."},
    {11, "Tide's in."},
    // Fenro, mid
    {-1, "Night fell over the road|of the Surge."},
    {-1, "Fenro stopped to rest by|a dying fire."},
    {-1, "The sky hummed with the|Surge's power."},
    {-1, "Far away, the black|tower's lights burned."},
    {-1, "The last opponents were|still ahead."},
    {11, "Why do I keep going?"},
    {11, "Because of the|spring."},
    {11, "Whatever waits|there, I'll face it."},
    {-1, "Dawn came cold and|clear."},
    {-1, "Fenro stood and walked|on."},
    {-1, "The road narrowed toward|the tower."},
    {-1, "Somewhere, a bell rang|once."},
    {-1, "The Surge grew louder|with every step."},
    {-1, "And the journey went on."},
    // Fenro, end
    {-1, "The last fight was over."},
    {-1, "The Surge's roar fell to|a whisper."},
    {-1, "Fenro stood alone in the|ruined hall."},
    {-1, "Lightning split the sky|above the tower."},
    {11, "It is finished."},
    {11, "I found the spring."},
    {-1, "The wind carried the|dust away."},
    {-1, "Fenro walked on, toward|the sunrise."},
    {-1, "The road of the Surge|was quiet at last."},
    {-1, "The end."},
    // Ylvane, episode 1
    {2, "Finally, someone|worth a fight!"},
    {12, "Light shows what is|hidden."},
    {12, "So be it."},
    {12, "Your shadow is|gone."},
    // Ylvane, episode 2
    {10, "Can you keep the|rhythm?"},
    {12, "I dreamed of this|road three nights in a|row."},
    {12, "I won't lose here."},
    {12, "Light finds a way."},
    // Ylvane, episode 3
    {3, "Sit with me. Or fight|me. Your choice."},
    {12, "The northern lights|told me to come south."},
    {12, "Enough talk."},
    {12, "Rest in the glow."},
    // Ylvane, episode 4
    {6, "The light sees you."},
    {12, "Then let's begin."},
    {12, "I see the road|ahead."},
    // Ylvane, episode 5
    {5, "Your thoughts are|so loud."},
    {12, "Let me see your|heart."},
    {12, "Words won't save|either of us."},
    {12, "Dawn breaks."},
    // Ylvane, episode 6
    {9, "One step more and you|fall."},
    {12, "The dawn is always|on my side."},
    {12, "We'll see."},
    {12, "The fort is close."},
    // Ylvane, episode 7
    {7, "I knew you'd come at|exactly this moment."},
    {12, "The last shadow|waits in the iron fort."},
    {12, "Come on, then."},
    {12, "Almost morning."},
    // Ylvane, mid
    {-1, "Night fell over the road|of the Surge."},
    {-1, "Ylvane stopped to rest|by a dying fire."},
    {-1, "The sky hummed with the|Surge's power."},
    {12, "Why do I keep|going?"},
    {12, "Because of the|dawn."},
    {12, "Whatever waits|there, I'll face it."},
    {-1, "Dawn came cold and|clear."},
    {-1, "Ylvane stood and walked|on."},
    // Ylvane, end
    {-1, "The last fight was over."},
    {-1, "The Surge's roar fell to|a whisper."},
    {12, "It is finished."},
    {12, "I found the dawn."},
    {-1, "Ylvane walked on, toward|the sunrise."},
};

// Rows are fighters 0 to 12; columns 0 to 7 are episodes 1 to 8, column 8 is mid and 9 is end, the
// same 8 and 9 pictureDemo uses. The lists cover storyPages without gap or overlap: first plus the
// three counts gives the next list's first, as 61 + 5 + 3 = 69, and the last, 590 + 2 + 2 + 1,
// ends at 595, the number of pages. That sum is a quick check after an edit. Only fighters 0, 5,
// 6, 9 and 10 have an episode 8; the others hold -1 there, which the running sum steps over.
inline constexpr STORY_LIST storyLists[13][10] = {
    {{0, 1, 1, 0}, {2, 1, 1, 0}, {4, 1, 1, 0}, {6, 1, 1, 0}, {8, 1, 1, 0}, {10, 1, 1, 0}, {12, 1, 1, 0}, {14, 1, 1, 0}, {16, 3, 3, 0}, {22, 4, 5, 3}},
    {{34, 3, 1, 0}, {38, 2, 1, 0}, {41, 3, 1, 0}, {45, 3, 1, 0}, {49, 3, 1, 0}, {53, 3, 1, 0}, {57, 3, 1, 0}, {-1, 0, 0, 0}, {61, 5, 3, 0}, {69, 2, 1, 2}},
    {{74, 3, 1, 0}, {78, 3, 1, 0}, {82, 3, 1, 0}, {86, 2, 1, 0}, {89, 3, 1, 0}, {93, 4, 1, 0}, {98, 3, 1, 0}, {-1, 0, 0, 0}, {102, 5, 6, 0}, {113, 3, 4, 3}},
    {{123, 3, 1, 0}, {127, 2, 1, 0}, {130, 2, 1, 0}, {133, 3, 1, 0}, {137, 3, 1, 0}, {141, 2, 1, 0}, {144, 3, 1, 0}, {-1, 0, 0, 0}, {148, 5, 3, 0}, {156, 4, 3, 2}},
    {{165, 2, 1, 0}, {168, 2, 1, 0}, {171, 3, 1, 0}, {175, 4, 1, 0}, {180, 3, 1, 0}, {184, 3, 1, 0}, {188, 3, 1, 0}, {-1, 0, 0, 0}, {192, 3, 4, 0}, {199, 2, 1, 1}},
    {{203, 3, 1, 0}, {207, 4, 1, 0}, {212, 3, 1, 0}, {216, 3, 1, 0}, {220, 3, 1, 0}, {224, 3, 1, 0}, {228, 6, 1, 0}, {235, 3, 1, 0}, {239, 5, 4, 0}, {248, 6, 4, 3}},
    {{261, 3, 1, 0}, {265, 2, 1, 0}, {268, 3, 1, 0}, {272, 4, 1, 0}, {277, 3, 1, 0}, {281, 4, 1, 0}, {286, 5, 1, 0}, {292, 6, 1, 0}, {299, 2, 3, 0}, {304, 2, 2, 0}},
    {{308, 3, 1, 0}, {312, 3, 1, 0}, {316, 2, 1, 0}, {319, 3, 1, 0}, {323, 3, 1, 0}, {327, 2, 1, 0}, {330, 3, 1, 0}, {-1, 0, 0, 0}, {334, 3, 4, 0}, {341, 3, 3, 2}},
    {{349, 4, 1, 0}, {354, 3, 1, 0}, {358, 3, 1, 0}, {362, 3, 1, 0}, {366, 4, 1, 0}, {371, 4, 1, 0}, {376, 3, 1, 0}, {-1, 0, 0, 0}, {380, 2, 2, 0}, {384, 7, 6, 3}},
    {{400, 2, 1, 0}, {403, 3, 1, 0}, {407, 3, 1, 0}, {411, 3, 1, 0}, {415, 4, 1, 0}, {420, 3, 1, 0}, {424, 0, 1, 0}, {425, 4, 1, 0}, {430, 4, 4, 0}, {438, 2, 1, 3}},
    {{444, 3, 1, 0}, {448, 4, 1, 0}, {453, 4, 1, 0}, {458, 5, 1, 0}, {464, 3, 1, 0}, {468, 5, 1, 0}, {474, 4, 1, 0}, {479, 3, 1, 0}, {483, 6, 6, 0}, {495, 4, 2, 2}},
    {{503, 3, 1, 0}, {507, 3, 1, 0}, {511, 3, 1, 0}, {515, 3, 1, 0}, {519, 3, 1, 0}, {523, 2, 1, 0}, {526, 4, 1, 0}, {-1, 0, 0, 0}, {531, 5, 9, 0}, {545, 4, 3, 3}},
    {{555, 3, 1, 0}, {559, 3, 1, 0}, {563, 3, 1, 0}, {567, 2, 1, 0}, {570, 3, 1, 0}, {574, 3, 1, 0}, {578, 3, 1, 0}, {-1, 0, 0, 0}, {582, 3, 5, 0}, {590, 2, 2, 1}},
};

// The time-skip captions of the endings of fighters 8 and 10: eight cells on
// the pre-rendered page 0, a line of the English lists.
inline constexpr const char* storyTimeSkipCells[2] = {"ONE YEAR", "YEARS ON"};
// Entry 0 is for fighter 8 and entry 1 for fighter 10, the order of the cells above. The wording
// differs between the two arrays, since the lettered form has to fit eight cells and both of its
// captions fill them exactly, while this one is typed out as a line. The lettered captions also
// stand as pages 384 and 495 of storyPages, so a change of caption touches three places.
inline constexpr const char* storyTimeSkipLine[2] = {"One year later...", "Years later..."};
